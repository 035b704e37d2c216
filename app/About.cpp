// The info box: its controls, the one reading of "Info.rtf" at start, and the layout of the
// document when the box is first shown.
#include "app/About.h"

#include "app/InfoViewer.h"
#include "app/ProgramIcon.h"
#include "controls/FocusMark.h"
#include "platform/qt/Application.h"
#include "rtf/RtfReader.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>

#include <utility>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(std::string FileDir, QWidget* parent)
    : QDialog(parent), fileDir(std::move(FileDir))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    // A fixed dialog frame: a title with a close box, nothing to minimise, maximise or ask.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(389, 361);
    setWindowIcon(::ProgramIcon());
    setFont(ToQFont(TFont()));
    // The window's colour is the button face. The effect labels take their background from
    // their parent's palette, so the panel inherits it here and the title's halo matches.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(colours);
    try {
        FormCreate();
    } catch (const std::exception& error) {
        // The box is still there, with an empty viewer.
        ShowException(error);
    }
}

TAboutBox::~TAboutBox()
{
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::setVisible(bool visible)
{
    // Before the dialog looks for its default button and first focus. (Not on the polish
    // event: the main window polishes its child windows, this box among them, at its own
    // first show.)
    if (visible && Panel1 == nullptr)
        CreateControls();
    QDialog::setVisible(visible);
}

// Created in the order of the tab stops: the viewer on the panel first, then the button;
// nothing else on the box takes the focus.
void TAboutBox::CreateControls()
{
    Panel1 = new TBevelPanel(this);
    Panel1->setGeometry(4, 4, 381, 321);
    Panel1->SetBevelInner(bvRaised);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetBevelWidth(1);
    // The window's colour; the panel's palette has it from the window.
    Panel1->SetColor(clBtnFace);

    ExtLabel1 = new TExtLabel(Panel1);
    ExtLabel1->setGeometry(48, 8, 289, 29);
    ExtLabel1->SetTextStyle(tsSoftShadowed);
    ExtLabel1->SetTextHeight(0);
    ExtLabel1->SetTextRadius(3);
    ExtLabel1->SetFont(TFont(QStringLiteral("Arial"), -19, fsBold | fsItalic, clBlack));
    ExtLabel1->SetCaption(QStringLiteral("Raviz"));

    ExtLabel2 = new TExtLabel(Panel1);
    ExtLabel2->setGeometry(72, 32, 238, 18);
    ExtLabel2->SetFont(TFont(QStringLiteral("MS Sans Serif"), -13, fsBold, clBlack));
    ExtLabel2->SetCaption(QStringLiteral("(Raviz)"));

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(20, 56, 41, 37);
    ProgramIcon->setPixmap(ProgramIconPixmap());
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(QStringLiteral("Programmsymbol"));

    Version = new QLabel(Panel1);
    Version->move(88, 60);
    Version->setText(QStringLiteral("Version " RAVIZ_VERSION));
    Version->adjustSize();

    Copyright = new QLabel(Panel1);
    Copyright->move(88, 80);
    Copyright->setText(QStringLiteral("© 2026 die Raviz-Entwickler"));
    Copyright->adjustSize();

    RichEdit1 = new TInfoViewer(Panel1);
    RichEdit1->setGeometry(8, 104, 365, 209);
    RichEdit1->setReadOnly(true);
    // A caret for the keyboard, so the manual reads line by line with the arrow keys.
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the viewer's edge; only what cannot wrap (a wide table or picture) needs
    // the horizontal bar.
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    OKButton = new QPushButton(QStringLiteral("OK, gelesen, verstanden und akzeptiert"), this);
    OKButton->setGeometry(85, 332, 219, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // The style's own focus marks on the viewer and the button are thin and hard to tell
    // apart; the frame shows plainly which of them has the focus.
    new TFocusMark(this);

    // The design names, so that a component can be found by the name the program's texts use.
    const std::pair<QObject*, const char*> components[] = {
        {Panel1, "Panel1"},       {ProgramIcon, "ProgramIcon"}, {Version, "Version"},
        {Copyright, "Copyright"}, {OKButton, "OKButton"},       {ExtLabel1, "ExtLabel1"},
        {ExtLabel2, "ExtLabel2"}, {RichEdit1, "RichEdit1"},
    };
    for (const auto& [component, name] : components)
        component->setObjectName(QLatin1StringView(name));
}

std::string TAboutBox::InfoPath() const
{
    return FindFileNoCase(fileDir, "Info.rtf");
}

void TAboutBox::FormCreate()
{
    // Read now, so that an unreadable file is reported at start and later edits are not seen.
    documentPending = ReadDocumentFile(InfoPath(), pendingDocument);
}

void TAboutBox::LoadPendingDocument()
{
    if (!documentPending)
        return;
    documentPending = false;
    LoadDocument(pendingDocument, *RichEdit1->document());
    pendingDocument.clear();
    // Loading leaves the cursor at the end, which would scroll the viewer there.
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TAboutBox::CenterOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // A spontaneous show is the window coming back from being minimised elsewhere; the
    // program's own show lays out the manual and places the box before it is mapped.
    if (!event->spontaneous()) {
        LoadPendingDocument();
        CenterOnScreen();
    }
    QDialog::showEvent(event);
}
