// The drop-down lists opened as a user opens them: every item of a long list can be brought
// into view, by a scroll bar inside the list when more items than rows are there. The same
// tests run under the Windows style and at twice the scale (tests/app/CMakeLists.txt), and on
// a real X server. Each opened list is left as a picture in the test program's build folder
// (lists-NAME-PLATFORM-STYLE-xSCALE.png), to look at.
#include "tests/app/MainFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {

class PickLists : public MainWindow {
protected:
    void UseShippedUnits()
    {
        QFile shipped(QStringLiteral(RAVIZ_SHIPPED_UNITS));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        WriteFile("Units.txt", shipped.readAll());
    }

    // Picks the item as the user does: the list opened with the mouse, the item pointed at
    // and taken with Enter. (A click so soon after the one that opened the list would be
    // taken for a part of that one.)
    static void Choose(QComboBox* list, const QString& item)
    {
        OpenWithMouse(list);
        QAbstractItemView* view = list->view();
        const QModelIndex index = view->model()->index(list->findText(item), 0);
        ASSERT_TRUE(index.isValid()) << item.toStdString();
        view->scrollTo(index);
        Take(list, index.row());
        ASSERT_EQ(list->currentText(), item);
    }
    static void Take(QComboBox* list, int row)
    {
        QAbstractItemView* view = list->view();
        QWidget* popup = view->window();
        const QRect item = view->visualRect(view->model()->index(row, 0));
        QTest::mouseMove(popup->windowHandle(), view->viewport()->mapTo(popup, item.center()));
        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    }

    static void OpenWithMouse(QComboBox* list)
    {
        Press(list);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    }
};

// The rows an opened list shows, whole, in its view.
int RowsShown(const QAbstractItemView& view)
{
    const QRect shown = view.viewport()->rect();
    int rows = 0;
    for (int i = 0; i < view.model()->rowCount(); ++i)
        if (shown.contains(view.visualRect(view.model()->index(i, 0))))
            ++rows;
    return rows;
}

// Whether the picture of the opened list shows something in the strip where its scroll bar
// stands: the bar's groove and handle, not the list's plain ground.
bool DrawsScrollBar(const QImage& picture, const QRect& bar)
{
    const QImage strip = picture.copy(bar).convertToFormat(QImage::Format_RGB32);
    const QRgb first = strip.pixel(0, 0);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (strip.pixel(x, y) != first)
                return true;
    return false;
}

// Everything the user needs to reach each item of the opened list: whole rows inside the
// screen, and a scroll bar of the list's own when they are fewer than the items, with which
// the first and the last item come into view. Gives the picture of the opened list.
QImage ExpectEveryItemInReach(QComboBox* list, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    QAbstractItemView* view = list->view();
    QWidget* popup = view->window();
    EXPECT_TRUE(popup->isVisible());
    const int count = list->count();
    const int rows = RowsShown(*view);
    const QRect screen = list->screen()->availableGeometry();
    const QRect place = popup->frameGeometry();
    EXPECT_TRUE(screen.contains(place))
        << "the list lies inside the screen " << screen.width() << "x" << screen.height();
    // Fewer rows only where the screen has no room for them above or below the control.
    const int wanted = std::min(count, list->maxVisibleItems());
    const int needed = place.height() - view->viewport()->height() +
                       wanted * view->visualRect(view->model()->index(0, 0)).height();
    const QRect control(list->mapToGlobal(QPoint(0, 0)), list->size());
    if (needed <= std::max(control.top() - screen.top(), screen.bottom() - control.bottom())) {
        EXPECT_EQ(rows, wanted);
    }

    QScrollBar* bar = view->verticalScrollBar();
    const QImage picture = popup->grab().toImage();
    picture.save(QStringLiteral(RAVIZ_TEST_OUTPUT_DIR "/lists-%1-%2-%3-x%4.png")
                     .arg(name, QGuiApplication::platformName(), QApplication::style()->name())
                     .arg(popup->devicePixelRatio()));
    if (count <= rows) {
        EXPECT_FALSE(bar->isVisible()) << "all " << count << " items are shown";
        return picture;
    }
    EXPECT_TRUE(bar->isVisible()) << rows << " of " << count << " items shown, no scroll bar";
    const QRect barPlace(bar->mapTo(popup, QPoint(0, 0)), bar->size());
    EXPECT_TRUE(popup->rect().contains(barPlace));
    EXPECT_GT(barPlace.height(), view->viewport()->height() / 2) << "the bar runs along the list";
    const qreal ratio = picture.devicePixelRatio();
    EXPECT_TRUE(DrawsScrollBar(picture, QRect(barPlace.topLeft() * ratio, barPlace.size() * ratio)))
        << "the picture shows no scroll bar";

    // The bar moved to its end and back, as by dragging it.
    const QModelIndex first = view->model()->index(0, 0);
    const QModelIndex last = view->model()->index(count - 1, 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(last)))
        << list->itemText(count - 1).toStdString() << " cannot be scrolled into view";
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(first)));
    return picture;
}

// The three lists with the shipped units file: the category list, the longest unit list and
// one whose last unit was out of reach. Each opened as it first drops down after a click and
// after a key, which build its drop-down part in a different order; it looks the same.
TEST_F(PickLists, EveryShippedCategoryAndUnitCanBeBroughtIntoView)
{
    UseShippedUnits();
    const struct {
        QComboBox* TFormMain::*List;
        const char* Category; // chosen first; none leaves the first
        const char* Name;
    } rows[] = {
        {&TFormMain::ComboBoxCat, nullptr, "categories"},
        {&TFormMain::ComboBoxFrom, nullptr, "lengths"},
        {&TFormMain::ComboBoxTo, "Druck", "pressures"},
    };
    for (const auto& row : rows) {
        QImage opened[2];
        for (const bool byMouse : {true, false}) {
            TFormMain& f = Open();
            QComboBox* list = f.*row.List;
            if (row.Category)
                Choose(f.ComboBoxCat, QString::fromUtf8(row.Category));
            if (byMouse) {
                OpenWithMouse(list);
            } else {
                list->setFocus();
                QTest::keyClick(list, Qt::Key_F4);
                ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
            }
            opened[byMouse] = ExpectEveryItemInReach(list, QString::fromUtf8(row.Name) +
                                                               (byMouse ? "-click" : "-key"));
            list->hidePopup();
        }
        EXPECT_EQ(opened[true], opened[false]) << row.Name;
    }
}

// A units file of the user's own with many more categories than rows; a typed letter in the
// closed list (which asks for its drop-down part early, as a click does) changes nothing.
TEST_F(PickLists, FortyCategoriesScrollToTheLast)
{
    QByteArray units;
    for (int i = 1; i <= 40; ++i)
        units += "[Kategorie " + QByteArray::number(i) + "]\r\nEins,e,1,0\r\n";
    WriteFile("Units.txt", units);
    TFormMain& f = Open();
    ASSERT_EQ(f.ComboBoxCat->count(), 40);
    f.ComboBoxCat->setFocus();
    Type("x");
    OpenWithMouse(f.ComboBoxCat);
    ExpectEveryItemInReach(f.ComboBoxCat, QStringLiteral("forty"));

    // The last one taken, as the user does after scrolling to it.
    f.ComboBoxCat->view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    Take(f.ComboBoxCat, 39);
    EXPECT_EQ(f.ComboBoxCat->currentText(), "Kategorie 40");
}

} // namespace
