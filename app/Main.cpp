// The main window: start-up, display refresh, show and close, the close, info and
// stay-on-top buttons, and the preview of input events for the whole window.
#include "app/Main.h"

#include "app/About.h"
#include "app/ProgramIcon.h"
#include "app/WindowAccessible.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/Topmost.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

TFormMain* FormMain = nullptr;
std::unique_ptr<TUnits> UnitCatalog;

namespace {

// The display colour of the panel not being typed into; the other one is lime.
constexpr TColor clDisplayDim = 0x00D000;

// A bad line of the units file ends loading with the catalogue's own box, before the window
// shows.
class TWindowUnitsReport final : public TUnitsReport {
public:
    void ShowBadLine(const std::string& Text) override
    {
        ShowMessageBox(QString::fromStdString(Text), QStringLiteral("Fehler!"),
                       QMessageBox::Critical);
    }
};

} // namespace

TFormMain::TFormMain(const TFileLocations& Locations) : locations(Locations)
{
    setWindowTitle(QStringLiteral("Raviz"));
    // A fixed dialog frame: a title with a close box, nothing to minimise or maximise, and on
    // Windows no sizing border, as the info box has.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ProgramIcon());
    // Before the controls, which take it as they are made.
    setFont(ToQFont(TFont(QStringLiteral("MS Sans Serif"), -11)));
    CreateControls();
    ConnectHandlers();
    // Keys are seen before the focused control gets them, also in a dropped-down list.
    qApp->installEventFilter(this);
    // Until an event makes another control active, typing lands in the focus sink.
    Edit1->setFocus();
    try {
        FormCreate();
    } catch (const std::exception& error) {
        // The window still opens, in its design-time state, and the keypad works.
        ShowException(error);
    }
}

TFormMain::~TFormMain()
{
    qApp->removeEventFilter(this);
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::FormCreate()
{
    // A catalogue of an earlier window is not this window's: without a file there is none.
    UnitCatalog.reset();
    TWindowUnitsReport report;
    UnitCatalog = std::make_unique<TUnits>(locations.UnitsFilePath(), report);
    UpdateDisplay();
    FillUnitLists();
    // Out of sight, but still visible and enabled, so it can hold the focus.
    Edit1->move(-100, Edit1->y());
}

void TFormMain::UpdateDisplay()
{
    PanelNumber->SetCaption(QString::fromStdString(VarnCalc.MantissaText()));
    PanelExp->SetCaption(QString::fromStdString(VarnCalc.ExponentText()));
    // The panel being typed into is the brighter one.
    const bool exponent = VarnCalc.ExponentEntry();
    PanelExp->SetFontColor(exponent ? clLime : clDisplayDim);
    PanelNumber->SetFontColor(exponent ? clDisplayDim : clLime);
    // Assistive tools say so, where the brighter colour shows it.
    const QString expDescription = FormCtrl1->HintDescription(PanelExp->toolTip()) +
                                   (exponent ? QStringLiteral(", wird eingegeben") : QString());
    if (PanelExp->accessibleDescription() != expDescription)
        PanelExp->setAccessibleDescription(expDescription);
    if (auto* sink = qobject_cast<TFocusSink*>(Edit1))
        sink->Present(SpokenDisplay(VarnCalc.MantissaText(), VarnCalc.ExponentText(), exponent,
                                    VarnCalc.State() == stError));
}

void TFormMain::SendCommand(std::string_view command)
{
    VarnCalc.ExecCommand(command);
    UpdateDisplay();
}

void TFormMain::FormShow()
{
    LoadSettings();
}

void TFormMain::FormClose()
{
    SaveSettings();
}

void TFormMain::setVisible(bool visible)
{
    // The settings are read as the window is shown, before Qt creates and maps its native
    // window: a position set then is taken as the frame's, as it is stored.
    if (visible && !isVisible())
        FormShow();
    QWidget::setVisible(visible);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TFormMain::ButtonCloseClick()
{
    close();
}

void TFormMain::SpeedButtonStayOnTopClick()
{
    SetStayOnTop(this, SpeedButtonStayOnTop->isChecked());
}

void TFormMain::ButtonInfoClick()
{
    Edit1->setFocus();
    // The box must not open behind the window it belongs to; the window stays in view below
    // it, at the top of the normal layer, as a window that leaves the topmost layer does on
    // Windows, rather than wherever the window manager had it among the others.
    SetStayOnTop(this, false);
    raise();
    if (ShowInfoBox)
        ShowInfoBox();
    else if (AboutBox != nullptr)
        AboutBox->exec();
    if (SpeedButtonStayOnTop->isChecked())
        SetStayOnTop(this, true);
}

void TFormMain::Guarded(void (TFormMain::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        // Caught here rather than where Qt dispatches, so no failure ever unwinds through a
        // button's own click handling and leaves it half done.
        ShowException(error);
    }
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return ClipboardKey(watched, event);
    case QEvent::KeyPress:
        return ClipboardKey(watched, event) || PreviewKey(watched, event);
    case QEvent::InputMethod:
        return PreviewInputMethod(watched, event);
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (watched == this)
            HoldFixedSize(event);
        break;
    case QEvent::Expose:
        if (latePositionPending && watched == windowHandle() && windowHandle()->isExposed())
            ApplyLatePosition();
        if (watched == windowHandle() && windowHandle()->isExposed())
            HoldFixedSize(event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TFormMain::InNormalState() const
{
    return !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
           size() == minimumSize();
}

void TFormMain::HoldFixedSize(const QEvent* event)
{
    if (InNormalState()) {
        // A window manager that maximises resizes first and moves after, so a move in the
        // normal state and size is a place of the normal window; so is the place the window
        // is first shown at, which no move may report.
        if ((event->type() == QEvent::Move || !normalPlaceKnown) && isVisible()) {
            normalPlace = pos();
            normalPlaceKnown = true;
        }
        // The frame as the window manager draws it around the normal window, once it has one.
        const QRect frame = frameGeometry();
        const QRect inner = geometry();
        if (frame != inner)
            normalMargins =
                QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
        return;
    }
    if (fixedSizeRestorePending)
        return;
    fixedSizeRestorePending = true;
    // Undone after the event that brought the state, not inside Qt's handling of it.
    QTimer::singleShot(0, this, [this] {
        fixedSizeRestorePending = false;
        if (InNormalState())
            return;
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        AskForNormalState(this);
        // Place and size in one: Qt's resize would name the place Qt last saw, a maximised one.
        if (normalPlaceKnown)
            PlaceNormalFrame(this, normalPlace, minimumSize(), normalMargins);
        else
            resize(minimumSize());
    });
}

QPoint TFormMain::StoredPlace() const
{
    return !InNormalState() && normalPlaceKnown ? normalPlace : pos();
}
