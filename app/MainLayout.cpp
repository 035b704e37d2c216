// Building the main window's controls: places, sizes, colours, fonts, texts and hints, in
// creation order (which is also the stacking order), and binding the handlers.
#include "app/Main.h"

#include "app/Keypad.h"
#include "app/PickList.h"
#include "app/PinGlyph.h"
#include "app/WindowAccessible.h"
#include "controls/FocusMark.h"
#include "platform/qt/Topmost.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace {

const TFont ButtonBoldFont(QStringLiteral("MS Sans Serif"), -11, fsBold, clBlack);

// Tells the input method that the control takes none, whatever the control says itself.
class TNoInputMethod final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery)
            return QObject::eventFilter(watched, event);
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (!query->queries().testFlag(Qt::ImEnabled))
            return false;
        // The control answers the rest of the query first.
        watched->event(query);
        query->setValue(Qt::ImEnabled, false);
        return true;
    }
};

QComboBox* CreatePickList(QWidget* parent, QStyle* style, int left, int top, int width,
                          const QString& hint)
{
    auto* list = new TPickList(style, parent);
    list->setGeometry(left, top, width, 21);
    list->setEditable(false);
    list->setMaxVisibleItems(15);
    list->setToolTip(hint);
    return list;
}

QPushButton* CreateButton(QWidget* parent, const QRect& place, const QString& text,
                          const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}

QLabel* CreateLabel(QWidget* parent, int left, int top, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    // Sized to its text, as labels are; the font decides the width.
    label->adjustSize();
    return label;
}

// What lies below the keypad follows it: the conversion panel 4 pixels below it and as wide
// as it is, the row of the close, info and pin buttons 3 pixels below that. The window ends
// 5 pixels right of the keypad and 4 below that row.
struct TBelowKeypad {
    QRect Units;
    int ButtonsTop;
    QSize Client;
};

TBelowKeypad BelowKeypad()
{
    const QRect keypad = KeypadBounds();
    const QRect units(keypad.left(), keypad.bottom() + 1 + 4, keypad.width(), 129);
    const int buttonsTop = units.bottom() + 1 + 3;
    return {units, buttonsTop, QSize(keypad.right() + 1 + 5, buttonsTop + 25 + 4)};
}

} // namespace

TVarnButton* TFormMain::CreateKey(const TKeyRow& row)
{
    auto* key = new TVarnButton(PanelCalculator);
    key->setObjectName(QLatin1StringView(row.Name));
    key->setGeometry(KeyPlace(row));
    key->SetCaption(QString::fromUtf16(row.Caption));
    key->SetColor(row.Color);
    key->SetFont(row.Font);
    key->SetBevelWidth(2);
    key->SetVAlignment(row.VAlignment);
    key->SetTextDist(row.TextDist);
    key->setAccessibleName(QString::fromUtf16(row.Spoken));
    return key;
}

void TFormMain::CreateControls()
{
    const TBelowKeypad below = BelowKeypad();
    setFixedSize(below.Client);
    InstallWindowAccessibility();
    PanelCalculator = new TBevelPanel(this);
    PanelCalculator->setGeometry(0, 0, width(), height());
    PanelCalculator->SetBevelOuter(bvRaised);
    PanelCalculator->SetBevelWidth(1);

    SpeedButtonStayOnTop = new QToolButton(PanelCalculator);
    SpeedButtonStayOnTop->setGeometry(176, below.ButtonsTop, 25, 25);
    SpeedButtonStayOnTop->setCheckable(true);
    // Reached with Tab, toggled with Space; a click leaves the focus where it is.
    SpeedButtonStayOnTop->setFocusPolicy(Qt::TabFocus);
    SpeedButtonStayOnTop->setIcon(PinGlyphIcon());
    SpeedButtonStayOnTop->setIconSize(QSize(16, 16));
    SpeedButtonStayOnTop->setToolTip(QStringLiteral("Immer im Vordergrund"));
    SpeedButtonStayOnTop->setAccessibleName(SpeedButtonStayOnTop->toolTip());
    // A pin that toggles its picture while the window does not stay on top would show a
    // state that is not in force.
    if (!WindowSystemKeepsOnTop()) {
        SpeedButtonStayOnTop->setEnabled(false);
        SpeedButtonStayOnTop->setToolTip(QStringLiteral("Auf dieser Oberfläche nicht verfügbar"));
    }

    PanelNumber = new TBevelPanel(PanelCalculator);
    PanelNumber->setGeometry(4, 4, 149, 24);
    PanelNumber->SetCaption(QStringLiteral("PanelNumber"));
    PanelNumber->SetColor(clBlack);
    PanelNumber->SetAlignment(taRightJustify);
    PanelNumber->SetBevelOuter(bvLowered);
    PanelNumber->SetBevelWidth(2);
    PanelNumber->SetFont(TFont(QStringLiteral("Arial Narrow"), -15, fsBold, 0x00D000));
    PanelNumber->setToolTip(QStringLiteral("Basis"));
    PanelNumber->SetCaptionSpoken(true);

    CreateKeypad();

    PanelExp = new TBevelPanel(PanelCalculator);
    PanelExp->setGeometry(156, 4, 48, 21);
    PanelExp->SetCaption(QStringLiteral("PanelExp"));
    PanelExp->SetColor(clBlack);
    PanelExp->SetAlignment(taRightJustify);
    PanelExp->SetBevelOuter(bvLowered);
    PanelExp->SetBevelWidth(2);
    PanelExp->SetFont(TFont(QStringLiteral("Courier New"), -13, fsBold, clYellow));
    PanelExp->setToolTip(QStringLiteral("Exponent"));
    PanelExp->SetCaptionSpoken(true);
    // The window's focus mark; around the display while the focus sink, whose typing the
    // display shows, has the focus.
    new TFocusMark(PanelCalculator);

    CreateUnitsPanel(below.Units);

    ButtonClose = CreateButton(PanelCalculator, QRect(10, below.ButtonsTop, 83, 25),
                               QStringLiteral("Schließen"), QStringLiteral("Anwendung schließen"));
    ButtonClose->setFont(ToQFont(ButtonBoldFont));
    ButtonInfo =
        CreateButton(PanelCalculator, QRect(96, below.ButtonsTop, 77, 25), QStringLiteral("Info"),
                     QStringLiteral("Informationen über den@Raviz"));
    ButtonInfo->setFont(ToQFont(ButtonBoldFont));

    FormCtrl1 = new TFormCtrl(this);
    FormCtrl1->SetHintWrap(true);
    FormCtrl1->SetHintColor(0x00CEFFFF);
    FormCtrl1->SetShowHints(true);
    FormCtrl1->DescribeHints(this);

    CreatePopupMenu();
    NameComponents();
    CreateFocusSink();
}

// The design names, so that a component can be found by the name the program's texts use;
// the keys get theirs from the keypad's table as they are made.
void TFormMain::NameComponents()
{
    setObjectName(QStringLiteral("FormMain"));
    const std::pair<QObject*, const char*> components[] = {
        {PanelCalculator, "PanelCalculator"},
        {SpeedButtonStayOnTop, "SpeedButtonStayOnTop"},
        {PanelNumber, "PanelNumber"},
        {PanelExp, "PanelExp"},
        {PanelUnits, "PanelUnits"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {Label3, "Label3"},
        {ButtonConvert, "ButtonConvert"},
        {ComboBoxCat, "ComboBoxCat"},
        {ComboBoxFrom, "ComboBoxFrom"},
        {ComboBoxTo, "ComboBoxTo"},
        {ButtonBack, "ButtonBack"},
        {ButtonClose, "ButtonClose"},
        {ButtonInfo, "ButtonInfo"},
        {FormCtrl1, "FormCtrl1"},
        {PopupMenuNumber, "PopupMenuNumber"},
        {MPCopy, "MPCopy"},
        {MPInsert, "MPInsert"},
    };
    for (const auto& [component, name] : components)
        component->setObjectName(QLatin1StringView(name));
}

void TFormMain::CreateKeypad()
{
    for (const TKeyRow& row : Keypad()) {
        TVarnButton* key = CreateKey(row);
        if (row.Field != nullptr)
            this->*row.Field = key;
    }
}

void TFormMain::CreateUnitsPanel(const QRect& place)
{
    // Owned by the window and made after the panel that holds the lists, so it outlives them.
    QStyle* listStyle = CreatePlainListStyle();
    listStyle->setParent(this);
    PanelUnits = new TBevelPanel(PanelCalculator);
    PanelUnits->setGeometry(place);
    PanelUnits->SetBevelOuter(bvLowered);
    PanelUnits->SetBevelWidth(1);

    Label1 = CreateLabel(PanelUnits, 4, 84, QStringLiteral("Kategorie:"));
    Label2 = CreateLabel(PanelUnits, 4, 4, QStringLiteral("von:"));
    Label3 = CreateLabel(PanelUnits, 4, 40, QStringLiteral("nach:"));
    ButtonConvert = CreateButton(PanelUnits, QRect(6, 104, 83, 21), QStringLiteral("umrechnen"),
                                 QStringLiteral("Zahl konvertieren"));
    ComboBoxCat =
        CreatePickList(PanelUnits, listStyle, 56, 80, 140, QStringLiteral("Größe der Einheit"));
    // Shown only while "Units.txt" could not be read; the catalogue's categories replace them.
    ComboBoxCat->addItems({QStringLiteral("Längenmaße"), QStringLiteral("Flächenmaße"),
                           QStringLiteral("Raummaße"), QStringLiteral("Masse"),
                           QStringLiteral("Zeit"), QStringLiteral("Temperatur"),
                           QStringLiteral("Energie"), QStringLiteral("Kraft")});
    ComboBoxCat->setCurrentIndex(-1);
    Label1->setBuddy(ComboBoxCat);
    ComboBoxFrom =
        CreatePickList(PanelUnits, listStyle, 4, 16, 192, QStringLiteral("aktuelle Einheit"));
    ComboBoxTo = CreatePickList(PanelUnits, listStyle, 4, 52, 192, QStringLiteral("Ziel-Einheit"));
    Label2->setBuddy(ComboBoxFrom);
    Label3->setBuddy(ComboBoxTo);
    ButtonBack = CreateButton(PanelUnits, QRect(112, 104, 83, 21), QStringLiteral("zurück"),
                              QStringLiteral("Zahl in die umgekehrte@Richtung konvertieren"));
}

// The last control of the conversion panel, and the first tab stop.
void TFormMain::CreateFocusSink()
{
    Edit1 = new TFocusSink(QStringLiteral("Edit1"), PanelUnits);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(108, 48, 13, 21);
    Edit1->setAccessibleName(QStringLiteral("Anzeige"));
    // No input method: a dead key reaches the window's keyboard routing at once.
    Edit1->installEventFilter(new TNoInputMethod(Edit1));
    // The focus sink's own menu would edit a text nobody sees; the menu key there opens the
    // display's menu, below the number.
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Edit1, &QWidget::customContextMenuRequested, this, [this] {
        PopupMenuNumber->popup(PanelNumber->mapToGlobal(PanelNumber->rect().bottomLeft()));
    });
    // The focus mark, made with the panels, rings the display in the gap around it for the sink.
    if (auto* mark = PanelCalculator->findChild<TFocusMark*>(QString(), Qt::FindDirectChildrenOnly))
        mark->SetStandIn(Edit1,
                         (PanelNumber->geometry() | PanelExp->geometry()).adjusted(-2, -2, 2, 2));

    // Made later than the window's buttons, it takes its place in the focus chain after the
    // panel's other controls all the same. Panels and keys take no focus: Tab goes round the
    // lists, the buttons and the pin only.
    setTabOrder(ButtonBack, Edit1);
    QWidget* const tabOrder[] = {Edit1,        ButtonConvert, ComboBoxCat,
                                 ComboBoxFrom, ComboBoxTo,    ButtonBack,
                                 ButtonClose,  ButtonInfo,    SpeedButtonStayOnTop};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TFormMain::CreatePopupMenu()
{
    PopupMenuNumber = new QMenu(this);
    MPCopy = PopupMenuNumber->addAction(QStringLiteral("Kopieren"));
    MPInsert = PopupMenuNumber->addAction(QStringLiteral("Einfügen"));
    // The keys are handled by the window's key preview; the shortcuts here are what the open
    // menu shows beside the items.
    for (const auto& [action, key] : {std::pair{MPCopy, Qt::Key_F2}, {MPInsert, Qt::Key_F3}}) {
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    for (TBevelPanel* panel : {PanelNumber, PanelExp}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](QPoint at) { PopupMenuNumber->popup(panel->mapToGlobal(at)); });
    }
}

void TFormMain::ConnectHandlers()
{
    for (TVarnButton* key :
         PanelCalculator->findChildren<TVarnButton*>(Qt::FindDirectChildrenOnly)) {
        // Not guarded: an engine failure ends the key's own press handling too and reaches
        // the application object, which shows it; so the key is not left down behind the
        // error box, whose modal loop would swallow the button's release.
        key->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x,
                                  int y) { VarnButton0MouseDown(sender, button, shift, x, y); };
    }

    connect(ComboBoxCat, &QComboBox::activated, this,
            [this] { Guarded(&TFormMain::ComboBoxCatChange); });
    // A unit taken from a dropped-down list, or none, and the focus is back where typing acts.
    for (QComboBox* list : {ComboBoxFrom, ComboBoxTo})
        if (auto* pick = qobject_cast<TPickList*>(list))
            connect(pick, &TPickList::Closed, this, [this] {
                if (Edit1 != nullptr)
                    Edit1->setFocus();
            });
    connect(ButtonConvert, &QPushButton::clicked, this,
            [this] { Guarded(&TFormMain::ButtonConvertClick); });
    connect(ButtonBack, &QPushButton::clicked, this,
            [this] { Guarded(&TFormMain::ButtonBackClick); });
    connect(ButtonClose, &QPushButton::clicked, this,
            [this] { Guarded(&TFormMain::ButtonCloseClick); });
    connect(ButtonInfo, &QPushButton::clicked, this,
            [this] { Guarded(&TFormMain::ButtonInfoClick); });
    // However the state changes (mouse, keyboard, an assistive tool's toggle, the settings),
    // the window follows it, so the pin never shows a state that is not in force.
    connect(SpeedButtonStayOnTop, &QToolButton::toggled, this,
            [this] { Guarded(&TFormMain::SpeedButtonStayOnTopClick); });
    // While the mouse holds the pin, it shows pushed in, whichever state it is in.
    connect(SpeedButtonStayOnTop, &QToolButton::pressed, this,
            [this] { SpeedButtonStayOnTop->setIcon(PinPressedIcon()); });
    connect(SpeedButtonStayOnTop, &QToolButton::released, this,
            [this] { SpeedButtonStayOnTop->setIcon(PinGlyphIcon()); });
    connect(MPCopy, &QAction::triggered, this, [this] { Guarded(&TFormMain::MPCopyClick); });
    connect(MPInsert, &QAction::triggered, this, [this] { Guarded(&TFormMain::MPInsertClick); });
}
