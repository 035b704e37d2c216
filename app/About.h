// TAboutBox, the info box: the program's name with a soft shadow, its version, a line about
// the makers, the program icon and the manual "Info.rtf" in a read-only viewer. Also the
// unit's global AboutBox.
#pragma once

#include "controls/BevelPanel.h"
#include "controls/ExtLabel.h"
#include "platform/ExeDir.h"

#include <QByteArray>
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QShowEvent;
class QTextEdit;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // Runs FormCreate; a file that cannot be read is reported in the standard error box and
    // the box is there all the same. Its controls are built when it is first shown, so that
    // the program's start pays for none of the box's fonts and widgets. FileDir is the
    // folder (with its trailing separator) that holds "Info.rtf": beside the executable, or a
    // test's own.
    explicit TAboutBox(std::string FileDir = ExeDir(), QWidget* parent = nullptr);
    ~TAboutBox() override;

    // The components, in the window's order, empty until the box is first shown. The window
    // owns them all.
    TBevelPanel* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QPushButton* OKButton = nullptr;
    TExtLabel* ExtLabel1 = nullptr;
    TExtLabel* ExtLabel2 = nullptr;
    QTextEdit* RichEdit1 = nullptr;

    // Reads "Info.rtf" once; its document is built when the box is first shown. No file:
    // the viewer stays empty. Throws EInOutError when the file is there but unreadable.
    void FormCreate();

    // Where FormCreate looks for the manual.
    std::string InfoPath() const;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void LoadPendingDocument();
    void CenterOnScreen();

    std::string fileDir;
    // The file's bytes from FormCreate until the first show lays them out.
    QByteArray pendingDocument;
    bool documentPending = false;
};

// The one info box, created hidden right after the main window; empty before that.
extern TAboutBox* AboutBox;
