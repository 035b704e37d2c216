// The conversion panel: filling the category and unit lists from the catalogue and
// converting the shown value between the two chosen units, in either direction.
#include "app/Main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace {

// Empties list, adds names and selects the first of them (none when there are none).
// Selecting in code raises no change event: the lists react to the user's pick only.
void FillList(QComboBox* list, const std::vector<std::string>& names)
{
    list->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        items.append(QString::fromStdString(name));
    // In one insertion: item by item, a large catalogue's lists fill noticeably slower at start.
    list->addItems(items);
    list->setCurrentIndex(names.empty() ? -1 : 0);
}

} // namespace

void TFormMain::FillUnitLists()
{
    FillList(ComboBoxCat, UnitCatalog->Categories());
    // From category 0 itself, not from the category list's selection.
    const std::vector<std::string> names = UnitCatalog->UnitNames(0);
    FillList(ComboBoxFrom, names);
    FillList(ComboBoxTo, names);
}

void TFormMain::ComboBoxCatChange()
{
    // Without a catalogue the list still holds its design-time names, which stand for
    // nothing that could be filled in.
    if (!UnitCatalog)
        return;
    const std::vector<std::string> names = UnitCatalog->UnitNames(ComboBoxCat->currentIndex());
    FillList(ComboBoxFrom, names);
    FillList(ComboBoxTo, names);
    Edit1->setFocus();
}

void TFormMain::ButtonConvertClick()
{
    Convert(false);
}

void TFormMain::ButtonBackClick()
{
    Convert(true);
}

void TFormMain::Convert(bool back)
{
    const int c = ComboBoxCat->currentIndex();
    int from = ComboBoxFrom->currentIndex();
    int to = ComboBoxTo->currentIndex();
    if (back)
        std::swap(from, to);
    if (UnitCatalog) {
        const std::optional<long double> fromFactor = UnitCatalog->Factor(c, from);
        const std::optional<long double> toFactor = UnitCatalog->Factor(c, to);
        const std::optional<long double> fromOffset = UnitCatalog->Offset(c, from);
        const std::optional<long double> toOffset = UnitCatalog->Offset(c, to);
        // An empty unit list has no unit to convert from or to: the value stays as it is.
        if (fromFactor && toFactor && fromOffset && toOffset)
            VarnCalc.ConvertValue(*fromFactor, *toFactor, *fromOffset, *toOffset);
    }
    UpdateDisplay();
    Edit1->setFocus();
}
