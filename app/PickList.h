// TPickList, the window's drop-down lists: a plain list under the control, of rows as high as
// the design made them, set up only when the list first drops down.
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
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void PrepareList();

    QStyle* listStyle;
    bool prepared = false;
    mutable bool measured = false;
};

// The window's style, except that a dropped-down list is a plain list under its control
// rather than one laid over it. Owned by the caller.
QStyle* CreatePlainListStyle();
