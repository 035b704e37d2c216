// The info box offscreen: its frame and controls, the title's halo on the panel colour, the
// manual found, missing, plain or unreadable, read once at start, and the ways to close it.
#include "app/About.h"

#include "app/ProgramIcon.h"
#include "controls/FocusMark.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/RecordingMessageSink.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks TAboutBox against a temporary folder that stands in for the program's directory, with its
// messages recorded so that a test can inspect them. The box reads "Info.rtf" in its constructor,
// so a test writes the file first, then builds the box, then shows it and looks at the widgets or
// at a grabbed picture. Focus tests also wait for the window to become active. Tests that change
// application-wide state, the palette or the working directory, put it back before they check
// results.
class AboutBoxTest : public ::testing::Test {
protected:
    // The closing slash is part of what is handed to the box; QTemporaryDir::path() comes without
    // one.
    std::string Dir() const { return folder.path().toStdString() + "/"; }

    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded. The QFile is closed on return, so the bytes are on disk before a box is
    // built.
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A box on the test's folder, shown (so that its manual is laid out).
    std::unique_ptr<TAboutBox> Shown()
    {
        // The manual is read here, not in show(), so whatever the test wants displayed must
        // already be in the folder.
        auto box = std::make_unique<TAboutBox>(Dir());
        box->show();
        return box;
    }

    QTemporaryDir folder;
    // Tests read Boxes without any further set-up. It collects over the whole test, so a loop that
    // expects it empty also notices messages from earlier rounds.
    TRecordingMessageSink messages;
};

// --- Frame and controls --------------------------------------------------------------------

TEST_F(AboutBoxTest, IsAFixedDialogNamedInfoWithTheProgramIcon)
{
    TAboutBox box(Dir());
    EXPECT_EQ(box.windowTitle(), "Info");
    EXPECT_EQ(box.size(), QSize(389, 361));
    // Equal minimum and maximum sizes are what pin the frame; the size check alone would also pass
    // for a resizable dialog.
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the frame must not be resizable";
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The mask is non-zero as soon as one of the three hints is set, so this demands that none is.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    // QIcon has no comparison operator, so both icons are rendered at 32 pixels and compared as
    // images.
    EXPECT_EQ(box.windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
    EXPECT_EQ(box.font(), ToQFont(TFont(QStringLiteral("MS Sans Serif"), -11)));
    // Construction alone must not show the box; the caller decides when.
    EXPECT_TRUE(box.isHidden());
}

TEST_F(AboutBoxTest, ControlsLieWhereTheLayoutPutsThem)
{
    TAboutBox box(Dir());
    box.show();
    struct Row {
        QWidget* Control;
        QWidget* Parent;
        QRect Bounds;
    };
    // Bounds are x, y, width, height relative to the parent. The button is centred: 85 + 219 =
    // 304, which leaves 85 of the box's 389 pixels on the right. The viewer keeps 8 pixels to the
    // panel's right and bottom edges: 381 - 8 - 365 and 321 - 104 - 209.
    const Row rows[] = {
        {box.Panel1, &box, {4, 4, 381, 321}},
        {box.ProgramIcon, box.Panel1, {20, 56, 41, 37}},
        {box.RichEdit1, box.Panel1, {8, 104, 365, 209}},
        {box.OKButton, &box, {85, 332, 219, 25}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.Control->parentWidget(), row.Parent)
            << row.Control->metaObject()->className();
        EXPECT_EQ(row.Control->geometry(), row.Bounds) << row.Control->metaObject()->className();
    }

    // The labels keep their left and top edges and take the size of their text.
    struct Sized {
        QWidget* Control;
        QPoint Place;
        QSize DesignSize;
    };
    // DesignSize is the size a label must not have: finding it would mean that the label was never
    // fitted to its text.
    const Sized sized[] = {
        {box.ExtLabel1, {48, 8}, {289, 29}},
        {box.ExtLabel2, {72, 32}, {238, 18}},
        {box.Version, {88, 60}, {136, 13}},
        {box.Copyright, {88, 80}, {154, 13}},
    };
    for (const Sized& label : sized) {
        EXPECT_EQ(label.Control->parentWidget(), box.Panel1);
        EXPECT_EQ(label.Control->pos(), label.Place);
        EXPECT_NE(label.Control->size(), label.DesignSize) << "not sized to its text";
        // Inside the panel, clear of the viewer below.
        EXPECT_LT(label.Control->geometry().right(), box.Panel1->width() - 2);
        EXPECT_LT(label.Control->geometry().bottom(), box.RichEdit1->y());
    }
    EXPECT_EQ(box.Version->size(), box.Version->sizeHint());
    EXPECT_EQ(box.Copyright->size(), box.Copyright->sizeHint());
}

TEST_F(AboutBoxTest, TitleLabelsCarryTheirEffectsAndFonts)
{
    TAboutBox box(Dir());
    box.show();
    EXPECT_EQ(box.ExtLabel1->Caption(), "Raviz");
    EXPECT_EQ(box.ExtLabel1->TextStyle(), tsSoftShadowed);
    EXPECT_EQ(box.ExtLabel1->TextHeight(), 0);
    EXPECT_EQ(box.ExtLabel1->TextRadius(), 3);
    EXPECT_EQ(box.ExtLabel1->Font(),
              TFont(QStringLiteral("Arial"), -19, fsBold | fsItalic, clBlack));
    EXPECT_EQ(box.ExtLabel2->Caption(), "(Raviz)");
    EXPECT_EQ(box.ExtLabel2->TextStyle(), tsLowered);
    EXPECT_EQ(box.ExtLabel2->TextHeight(), 1);
    EXPECT_EQ(box.ExtLabel2->Font(), TFont(QStringLiteral("MS Sans Serif"), -13, fsBold, clBlack));
    // Both titles take their background from the parent, which is what the halo's shades are mixed
    // from in TitleHaloShadesThePanelColour.
    for (TExtLabel* label : {box.ExtLabel1, box.ExtLabel2}) {
        EXPECT_TRUE(label->ParentColor());
        EXPECT_EQ(label->Color(), Gdi::ColorToRGB(clBtnFace));
    }
}

TEST_F(AboutBoxTest, PanelViewerButtonAndLines)
{
    TAboutBox box(Dir());
    box.show();
    EXPECT_EQ(box.Panel1->BevelInner(), bvRaised);
    EXPECT_EQ(box.Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(box.Panel1->BevelWidth(), 1);
    EXPECT_TRUE(box.Panel1->Caption().isEmpty());

    EXPECT_TRUE(box.RichEdit1->isReadOnly());
    EXPECT_EQ(box.RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Only "always off" is ruled out, so content too wide for the viewer can still be reached.
    EXPECT_NE(box.RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(box.RichEdit1->textInteractionFlags() &
                 (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard))
        << "links in the manual are shown, never opened";

    EXPECT_EQ(box.OKButton->text(), "OK, gelesen, verstanden und akzeptiert");
    EXPECT_TRUE(box.OKButton->isDefault());

    // The version as the build knows it, not a number typed into the source.
    EXPECT_EQ(box.Version->text(), QStringLiteral("Version " RAVIZ_VERSION));
    // Exactly three numeric parts: "Version 1.2.3" passes, "Version 1.2" or "Version 1.2.3-rc"
    // does not.
    EXPECT_TRUE(
        QRegularExpression(R"(^Version \d+\.\d+\.\d+$)").match(box.Version->text()).hasMatch());
    EXPECT_FALSE(box.Copyright->text().trimmed().isEmpty());
    EXPECT_EQ(box.Copyright->font(), box.Version->font());

    EXPECT_TRUE(box.ProgramIcon->hasScaledContents());
    // The source picture is 32 by 32 while the control measures 41 by 37, so the scaled contents
    // checked above stretch it slightly.
    EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(box.ProgramIcon->pixmap().toImage(), ProgramIconPixmap().toImage());
}

// The title's halo is made of shades of the panel's colour, the button face, even where the
// toolkit's window background differs from it.
TEST_F(AboutBoxTest, TitleHaloShadesThePanelColour)
{
    // The palette belongs to the whole application, so it is saved here and restored as soon as
    // the picture is taken; later tests would otherwise run with these colours.
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    palette.setColor(QPalette::Button, QColor(192, 192, 192));
    // Magenta cannot be mistaken for a shade of the grey button face, so a single such pixel in
    // the title betrays the wrong background.
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    QApplication::setPalette(palette);
    std::unique_ptr<TAboutBox> box = Shown();
    const QImage image = box->grab().toImage();
    QApplication::setPalette(before);

    // The label's geometry is relative to the panel, the picture's to the box. Adding the panel's
    // (4, 4) moves the title from (48, 8) to (52, 12).
    const QRect title = box->ExtLabel1->geometry().translated(box->Panel1->pos());
    // Counts the pixels of one colour, ignoring the alpha byte. Widget coordinates are used
    // directly as image coordinates, which presumes a device pixel ratio of 1.
    auto count = [&](const QRect& area, QRgb rgb) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
        return n;
    };
    EXPECT_EQ(count(title, qRgb(255, 0, 255)), 0) << "the title is painted on another colour";
    EXPECT_GT(count(title, qRgb(192, 192, 192)), 0);
    // Three rings because the title's TextRadius is 3. Each ring's shade must occur at least once,
    // so a halo that skips a step fails.
    for (int ring = 0; ring < 3; ++ring) {
        const TColor shade = SoftShadowRingColor(Gdi::Rgb(192, 192, 192), ring, 3);
        EXPECT_GT(count(title, qRgb(Gdi::RedOf(shade), Gdi::GreenOf(shade), Gdi::BlueOf(shade))), 0)
            << "ring " << ring;
    }
    // The button's strip below the panel is the window's colour, the same button face.
    EXPECT_EQ(image.pixel(2, 340) & 0xFFFFFF, qRgb(192, 192, 192) & 0xFFFFFF);
}

// --- The manual ----------------------------------------------------------------------------

TEST_F(AboutBoxTest, ViewerShowsWhatLiesThere)
{
    struct Row {
        const char* What;
        QString Name; // empty: no file at all
        QByteArray Bytes;
        QString Text;
    };
    // In the RTF rows \'f6 and \'df are the Windows-1252 codes of ö and ß. The same bytes in the
    // plain row are not valid UTF-8, so they must be read as single-byte text. That literal is
    // split before the "e" because \xdfe would be taken as one hex escape.
    const Row rows[] = {
        {"rich text", "Info.rtf", R"({\rtf1\ansi {\b Fett} und Gr\'f6\'dfe\par})",
         "Fett und Größe"},
        {"plain UTF-8", "Info.rtf", "Nur Text: Größe\nzweite Zeile",
         "Nur Text: Größe\nzweite Zeile"},
        {"plain Windows-1252", "Info.rtf",
         "Gr\xf6\xdf"
         "e",
         "Größe"},
        {"other case", "INFO.RTF", R"({\rtf1 gro\'dfe Namen})", "große Namen"},
        {"no file", "", "", ""},
        {"empty file", "Info.rtf", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        // Each row starts from an empty folder; a leftover Info.rtf would otherwise answer for the
        // "no file" row or compete with INFO.RTF. The call deletes the folder itself too, so it
        // has to be made again.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        if (!row.Name.isEmpty())
            Write(row.Name, row.Bytes);
        std::unique_ptr<TAboutBox> box = Shown();
        // Trimming drops the line break that a final \par can leave behind.
        EXPECT_EQ(box->RichEdit1->toPlainText().trimmed(), row.Text);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.Boxes.empty()) << messages.Texts().front().toStdString();
    }
}

TEST_F(AboutBoxTest, RichTextKeepsItsFormatting)
{
    // The colour table opens with a bare semicolon, which is entry 0, the default colour; \cf1
    // therefore picks the red. \pard ends the centring before the second paragraph.
    Write("Info.rtf", R"({\rtf1\ansi{\colortbl;\red200\green0\blue0;})"
                      R"(\pard\qc{\b Fett}\par\pard{\i\cf1 rot}\par})");
    std::unique_ptr<TAboutBox> box = Shown();
    QTextDocument* doc = box->RichEdit1->document();
    const QTextBlock first = doc->firstBlock();
    EXPECT_EQ(first.text(), "Fett");
    EXPECT_TRUE(first.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The first run of the second paragraph, which has to carry italics and colour together.
    const QTextCharFormat red = first.next().begin().fragment().charFormat();
    EXPECT_TRUE(red.fontItalic());
    EXPECT_EQ(red.foreground().color(), QColor(200, 0, 0));
}

// A picture wider than the viewer is shown, and decoded, no wider than its text.
TEST_F(AboutBoxTest, WidePictureFitsTheViewer)
{
    QImage image(2000, 500, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // RTF holds picture data as hex digits, hence toHex() on the PNG bytes.
    Write("Info.rtf", "{\\rtf1 {\\pict\\pngblip " + png.toHex() + "}\\par}");
    std::unique_ptr<TAboutBox> box = Shown();
    QCoreApplication::processEvents();
    const QImage decoded = box->RichEdit1->document()
                               ->resource(QTextDocument::ImageResource, QUrl("rtf-picture:1"))
                               .value<QImage>();
    // On a dense screen the picture may have more pixels than the viewport has units: 340 units at
    // a ratio of 2 allow 680 pixels. Ratios below 1 count as 1.
    const qreal scale = std::max(1.0, qGuiApp->devicePixelRatio());
    // A resource that is not found gives a null image of width 0, which would pass the upper limit
    // below.
    EXPECT_GT(decoded.width(), 0);
    EXPECT_LE(decoded.width(), box->RichEdit1->viewport()->width() * scale);
    // A maximum of 0 means there is nothing to scroll sideways.
    EXPECT_EQ(box->RichEdit1->horizontalScrollBar()->maximum(), 0);
}

TEST_F(AboutBoxTest, UnreadableFileIsReportedAtStartAndTheBoxStillOpens)
{
    // A directory of that name exists but cannot be opened as a file, which gives a read error
    // without relying on file permissions.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Info.rtf")); // there, but no file to read
    TAboutBox box(Dir());
    // Checked before the box is shown, so the message must come from the constructor. It is an
    // ASSERT because front() below needs an element.
    ASSERT_EQ(messages.Boxes.size(), 1u);
    const TMessageBoxInfo& shown = messages.Boxes.front();
    EXPECT_EQ(shown.Icon, QMessageBox::Critical);
    EXPECT_EQ(shown.Caption, ApplicationTitle());
    EXPECT_TRUE(shown.Text.contains("Info.rtf")) << shown.Text.toStdString();
    EXPECT_TRUE(shown.Text.endsWith('.'));

    box.show();
    EXPECT_TRUE(box.RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(messages.Boxes.size(), 1u) << "reported at start only";
}

TEST_F(AboutBoxTest, FileIsReadOnceAtStart)
{
    Write("Info.rtf", "erste Fassung");
    TAboutBox box(Dir());
    // Overwritten between construction and show: reading at show time would bring up the second
    // text.
    Write("Info.rtf", "zweite Fassung");
    box.show();
    EXPECT_EQ(box.RichEdit1->toPlainText(), "erste Fassung");
    box.hide();
    // With the file gone, a second reading could not deliver the text either, so the next show has
    // to use what the box holds.
    ASSERT_TRUE(QFile::remove(folder.filePath("Info.rtf")));
    box.show();
    EXPECT_EQ(box.RichEdit1->toPlainText(), "erste Fassung") << "the box keeps its content";
}

TEST_F(AboutBoxTest, LongManualOpensAtItsTop)
{
    // The group stays open here; the closing brace is added when the file is written. The space
    // after each \par only ends the control word and is not text.
    QByteArray rtf = R"({\rtf1\ansi )";
    for (int i = 0; i < 200; ++i)
        rtf += "Absatz " + QByteArray::number(i) + R"(\par )";
    Write("Info.rtf", rtf + "}");
    std::unique_ptr<TAboutBox> box = Shown();
    QApplication::processEvents();
    // Shows that the manual really is longer than the viewer; without that, a scroll position of 0
    // would prove nothing.
    EXPECT_GT(box->RichEdit1->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box->RichEdit1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(box->RichEdit1->textCursor().position(), 0);
}

// The program's own manual, found beside the executable whatever the working directory holds.
TEST_F(AboutBoxTest, ShippedManualComesFromBesideTheExecutable)
{
    // A decoy in what becomes the working directory; its text appears if the manual is looked up
    // relative to that directory.
    Write("Info.rtf", "falsche Anleitung");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // Built without a directory while the decoy's folder is current, since this is when the file
    // is read. The old directory is restored right afterwards, before any check.
    TAboutBox box;
    QDir::setCurrent(before);
    box.show();
    const QString text = box.RichEdit1->toPlainText();
    EXPECT_TRUE(text.startsWith("Raviz – Rechner mit Einheitenumrechner"))
        << text.left(80).toStdString();
    EXPECT_FALSE(text.contains("falsche Anleitung"));
    EXPECT_TRUE(text.contains("Units.txt"));
    EXPECT_TRUE(messages.Boxes.empty());
    EXPECT_EQ(box.RichEdit1->document()->firstBlock().begin().fragment().charFormat().fontWeight(),
              QFont::Bold)
        << "the heading is bold";
}

// --- Showing and closing -------------------------------------------------------------------

TEST_F(AboutBoxTest, ShowsInTheMiddleOfTheScreenEachTime)
{
    TAboutBox box(Dir());
    // The second round starts from (0, 0), where the box was moved while hidden, so centring only
    // on the first show would fail.
    for (int round = 0; round < 2; ++round) {
        box.show();
        const QPoint middle = box.screen()->availableGeometry().center();
        const QPoint centre = box.frameGeometry().center();
        // The sum of both offsets may be 2, enough for one pixel of rounding in each direction:
        // (1, 1) passes, (2, 1) does not.
        EXPECT_LE((centre - middle).manhattanLength(), 2) << "round " << round;
        box.hide();
        box.move(0, 0);
    }
}

TEST_F(AboutBoxTest, TabGoesFromTheViewerToTheButtonAndBack)
{
    TAboutBox box(Dir());
    box.show();
    box.activateWindow();
    // focusWidget() is null while no window of the program is active, so the key clicks below need
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(QApplication::focusWidget(), box.RichEdit1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.OKButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.RichEdit1);
}

// Whichever of the viewer and the button has the focus carries a 2-pixel frame on its edge, the
// other none, so the two look different as the focus moves.
TEST_F(AboutBoxTest, FocusedControlCarriesATwoPixelFrame)
{
    TAboutBox box(Dir());
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // rgb() gives full alpha, as do pixels of the Format_RGB32 picture below, so the two can be
    // compared without a mask.
    const QRgb mark = TFocusMark::Colour().rgb();
    // Both pixels across the edge at the middle of each side, inside the control.
    const auto framed = [&](const QImage& image, const QWidget* control) {
        // The viewer lies inside the panel, so its own position would be off by (4, 4); mapTo()
        // gives (12, 108) in the box's picture.
        const QRect r(control->mapTo(&box, QPoint(0, 0)), control->size());
        const QPoint middle = r.center();
        const QPoint edge[] = {{middle.x(), r.top()},    {middle.x(), r.top() + 1},
                               {middle.x(), r.bottom()}, {middle.x(), r.bottom() - 1},
                               {r.left(), middle.y()},   {r.left() + 1, middle.y()},
                               {r.right(), middle.y()},  {r.right() - 1, middle.y()}};
        int marked = 0;
        for (const QPoint& at : edge)
            marked += image.pixel(at) == mark;
        // Four sides with two pixels each: 8 is a complete frame, 0 none, and anything between a
        // frame that is too thin or broken.
        return marked;
    };
    const QWidget* const controls[] = {box.RichEdit1, box.OKButton};
    // Viewer, button, viewer again: the third step shows that the frame also comes back to a
    // control that had lost it.
    for (int step = 0; step < 3; ++step) {
        const QWidget* focused = controls[step % 2];
        ASSERT_EQ(QApplication::focusWidget(), focused) << "step " << step;
        const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(framed(image, focused), 8) << focused->objectName().toStdString();
        EXPECT_EQ(framed(image, controls[(step + 1) % 2]), 0)
            << focused->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// Every way out ends exec(): the button and Enter with the result OK, the rest without.
TEST_F(AboutBoxTest, ClosesByButtonEnterEscapeOrTitleBar)
{
    struct Row {
        const char* How;
        std::function<void(TAboutBox&)> Close;
        int Result;
    };
    // The target is looked up when the key is sent, not when the row is built; without a focused
    // widget the key goes to the box itself.
    auto key = [](Qt::Key k) {
        return [k](TAboutBox& box) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
            QTest::keyClick(target, k);
        };
    };
    const Row rows[] = {
        {"button", [](TAboutBox& box) { box.OKButton->click(); }, QDialog::Accepted},
        {"Enter in the viewer", key(Qt::Key_Return), QDialog::Accepted},
        {"Escape", key(Qt::Key_Escape), QDialog::Rejected},
        {"title bar", [](TAboutBox& box) { box.close(); }, QDialog::Rejected},
    };
    // One box serves all the rows, so each exec() must also yield its own result after an earlier
    // run ended differently.
    TAboutBox box(Dir());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.How);
        bool closedInTime = false;
        // exec() blocks in its own event loop, so the closing step is queued beforehand and runs
        // inside it. If the ASSERT fails, only the lambda is left: closedInTime stays false and
        // the timer below ends the dialog.
        QTimer::singleShot(0, &box, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            row.Close(box);
            // Read straight after the action, so each way out must hide the box at once.
            closedInTime = !box.isVisible();
        });
        // Nothing may keep the test waiting.
        QTimer safety;
        safety.setSingleShot(true);
        // This rescue also yields Rejected, the very result expected for Escape and the title bar;
        // closedInTime is what tells a real close from a timeout.
        QObject::connect(&safety, &QTimer::timeout, &box, &QDialog::reject);
        safety.start(5000);
        EXPECT_EQ(box.exec(), row.Result);
        EXPECT_TRUE(closedInTime);
        EXPECT_FALSE(box.isVisible());
    }
    EXPECT_TRUE(messages.Boxes.empty());
}

} // namespace
