// The conversion panel: filling the category and unit lists from the catalogue and
// converting the shown value between the two chosen units, in either direction.
#include "app/Main.h"

#include "app/PickList.h"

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
    // Browsing the closed list with the arrow keys keeps the focus there.
    if (auto* list = qobject_cast<TPickList*>(ComboBoxCat); !list || !list->Browsing())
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
    // An empty unit list has no unit to convert from or to: the value stays as it is.
    if (UnitCatalog)
        if (const std::optional<TConversion> conversion =
                UnitCatalog->Conversion(ComboBoxCat->currentIndex(), ComboBoxFrom->currentIndex(),
                                        ComboBoxTo->currentIndex())) {
            const TConversion c = back ? conversion->Reversed() : *conversion;
            VarnCalc.ConvertValue(c.FromFactor, c.ToFactor, c.FromOffset, c.ToOffset);
        }
    UpdateDisplay();
    Edit1->setFocus();
}
