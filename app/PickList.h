// TPickList, the window's drop-down lists: a plain list under the control, of rows as high as
// the design made them, set up only when the list first drops down; to assistive tools a
// combo box that says its item, and every new item.
#pragma once

#include <QComboBox>

class QStyle;

class TPickList : public QComboBox {
    Q_OBJECT

public:
    // ListStyle is the style the list drops down in (see CreatePlainListStyle); it must
    // outlive the control.
    TPickList(QStyle* ListStyle, QWidget* parent);

    void showPopup() override;
    void hidePopup() override;

    // While a key or the wheel on the closed control moves its item, which browses the list
    // rather than choosing from it.
    bool Browsing() const { return browsing; }

signals:
    // The dropped-down list closed, whether an item was taken or not.
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PrepareList();

    QStyle* listStyle;
    bool prepared = false;
    bool browsing = false;
};

// The window's style, except that a dropped-down list is a plain list under its control
// rather than one laid over it. Owned by the caller.
QStyle* CreatePlainListStyle();
