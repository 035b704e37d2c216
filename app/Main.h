// TFormMain, the calculator's one main window: the two-part display, the keypad, the
// conversion panel, the close, info and stay-on-top buttons and the display's popup menu,
// with the handlers that route input to the engine. Also the unit's two globals.
#pragma once

#include "catalog/Units.h"
#include "controls/BevelPanel.h"
#include "controls/ControlTypes.h"
#include "controls/Formctrl.h"
#include "controls/VarnButton.h"
#include "engine/VarnCalc.h"
#include "platform/FileLocations.h"

#include <QChar>
#include <QEvent>
#include <QMargins>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
struct TKeyRow;

class TFormMain : public QWidget {
    Q_OBJECT

public:
    // Builds every control and runs FormCreate. Locations tells where "Units.txt" and
    // "Raviz.ini" are: the running program's places, or a test's own folder.
    explicit TFormMain(const TFileLocations& Locations = ProgramFileLocations());
    ~TFormMain() override;

    // Showing runs FormShow first.
    void setVisible(bool visible) override;

    // The components, in the window's order. The window owns them all.
    TBevelPanel* PanelCalculator = nullptr;
    TBevelPanel* PanelNumber = nullptr;
    TBevelPanel* PanelExp = nullptr;
    TVarnButton* VarnButton1 = nullptr;
    TVarnButton* VarnButton2 = nullptr;
    TVarnButton* VarnButton3 = nullptr;
    TVarnButton* VarnButton4 = nullptr;
    TVarnButton* VarnButton5 = nullptr;
    TVarnButton* VarnButton6 = nullptr;
    TVarnButton* VarnButton7 = nullptr;
    TVarnButton* VarnButton8 = nullptr;
    TVarnButton* VarnButton9 = nullptr;
    TVarnButton* VarnButton0 = nullptr;
    TVarnButton* VarnButtonKomma = nullptr;
    TVarnButton* VarnButtonPM = nullptr;
    TVarnButton* VarnButtonParOpen = nullptr;
    TVarnButton* VarnButtonParClose = nullptr;
    TVarnButton* VarnButtonMul = nullptr;
    TVarnButton* VarnButtonDiv = nullptr;
    TVarnButton* VarnButtonAdd = nullptr;
    TVarnButton* VarnButtonSub = nullptr;
    TVarnButton* VarnButtonExponent = nullptr;
    TVarnButton* VarnButtonEqal = nullptr;
    TVarnButton* VarnButtonDel = nullptr;
    TVarnButton* VarnButtonClear = nullptr;
    TVarnButton* VarnButtonClearAll = nullptr;
    TVarnButton* VarnButtonRoot = nullptr;
    TVarnButton* VarnButtonPot = nullptr;
    TVarnCalc VarnCalc;
    TBevelPanel* PanelUnits = nullptr;
    QPushButton* ButtonConvert = nullptr;
    QComboBox* ComboBoxCat = nullptr;
    QComboBox* ComboBoxFrom = nullptr;
    QComboBox* ComboBoxTo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* ButtonBack = nullptr;
    QPushButton* ButtonClose = nullptr;
    QPushButton* ButtonInfo = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButtonStayOnTop = nullptr;
    TFormCtrl* FormCtrl1 = nullptr;
    QMenu* PopupMenuNumber = nullptr;
    QAction* MPCopy = nullptr;
    QAction* MPInsert = nullptr;

    // Step 3 of ButtonInfoClick in place of showing AboutBox modally, when set; returns when
    // the box is closed. Without either, the other steps run all the same.
    std::function<void()> ShowInfoBox;

    // Window events.
    void FormCreate();
    void FormShow();
    void FormClose();
    // Character preview: a routed character is sent to the engine and Key becomes 0, so the
    // focused control never sees it; any other character is left as it is.
    void FormKeyPress(QObject* Sender, QChar& Key);

    // Display.
    void UpdateDisplay();

    // Keypad: every key's handler. On the left button it sends the key's command (from the
    // keypad's table) to the engine; any other button does nothing.
    void VarnButton0MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);

    // Conversion panel.
    void FillUnitLists();
    void ComboBoxCatChange();
    void ButtonConvertClick();
    void ButtonBackClick();

    // Buttons.
    void ButtonCloseClick();
    void ButtonInfoClick();
    void SpeedButtonStayOnTopClick();

    // Clipboard.
    void MPCopyClick();
    void MPInsertClick();

    // Settings file.
    void LoadSettings();
    void SaveSettings();
    // Keeps the settings as they change from now on (RememberSettings at each change), for
    // SaveRememberedSettings.
    void TrackSettings();
    void RememberSettings();
    // Writes the settings last kept, without asking the window system anything: for a run
    // that ends without a close, as when the display's connection breaks.
    void SaveRememberedSettings();

    // Where the settings and the units are read from.
    const TFileLocations& Locations() const { return locations; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateKeypad();
    void CreateUnitsPanel(const QRect& place);
    void CreateFocusSink();
    void CreatePopupMenu();
    void NameComponents();
    void ConnectHandlers();
    TVarnButton* CreateKey(const TKeyRow& row);

    // ExecCommand, then UpdateDisplay: what every key and routed character does.
    void SendCommand(std::string_view command);
    // The selected positions of the three lists converted with, from or to swapped.
    void Convert(bool back);
    // Runs a handler for a signal; a failure ends it and goes to the standard error box.
    void Guarded(void (TFormMain::*handler)());

    // Whether an input event for watched concerns this window's keyboard handling: one of its
    // controls, or a drop-down list that one of them opened; never another window.
    bool IsOwnInput(QObject* watched, bool menuToo) const;
    bool PreviewKey(QObject* watched, QEvent* event);
    bool PreviewInputMethod(QObject* watched, QEvent* event);
    bool ClipboardKey(QObject* watched, QEvent* event);

    void ApplyLatePosition();

    // The window keeps its one size: a maximise or resize that a window manager performs all
    // the same is undone, and the place it had before is the one stored.
    void HoldFixedSize(const QEvent* event);
    bool InNormalState() const;
    QPoint StoredPlace() const;
    QPoint normalPlace;
    QMargins normalMargins;
    bool normalPlaceKnown = false;
    bool fixedSizeRestorePending = false;

    // Paste: the clipboard's text comes through this reader, created at the first paste.
    class TClipboardReader* clipboardReader = nullptr;

    TFileLocations locations;
    // Set by LoadSettings when the file holds only one of the two edges: the other is the
    // system's choice, which an X11 window manager makes only when the window is mapped.
    // With both edges stored, both are kept here: the frame is fitted onto a screen again
    // once the mapped window's frame size is known.
    bool latePositionPending = false;
    // The stored edges of the late place; a missing one is the window system's choice.
    std::optional<int> lateX;
    std::optional<int> lateY;
    // The stay-on-top state the file held, written back unchanged where the pin is disabled.
    bool storedStayOnTop = false;
    // What SaveSettings writes, the keys and their values.
    std::vector<std::pair<std::string, std::string>> SettingsEntries() const;
    std::vector<std::pair<std::string, std::string>> rememberedSettings;

    // Accessibility and keyboard layouts.
    // The accent of a dead key that waits for its letter; none while 0.
    char16_t pendingDeadMark = u'\0';
};

// The one main window (set by the program's start) and the one unit catalogue (empty while
// "Units.txt" could not be opened). The catalogue lives until the program ends.
extern TFormMain* FormMain;
extern std::unique_ptr<TUnits> UnitCatalog;
