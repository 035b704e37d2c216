// Reading the clipboard's text without ever blocking the event loop: on X11 another program
// owns the clipboard and may take its time to answer, or never answer at all.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One fetch of the clipboard's text at a time. Where the text is at hand (another platform
// than X11, or this program's own clipboard) the answer comes at once; otherwise the
// clipboard's owner is asked through a connection of our own while the event loop runs on.
class TClipboardReader : public QObject {
    Q_OBJECT

public:
    // The text, or nothing for a clipboard without text, with more than MaxText or with an
    // owner that did not answer in time.
    using TDone = std::function<void(std::optional<QString>)>;

    explicit TClipboardReader(QObject* parent = nullptr);
    ~TClipboardReader() override;

    TClipboardReader(const TClipboardReader&) = delete;
    TClipboardReader& operator=(const TClipboardReader&) = delete;

    // Starts a fetch; done runs once with its result, possibly before Fetch returns. While a
    // fetch is pending nothing is started and false is returned.
    bool Fetch(TDone done);
    bool Pending() const;

    // How long an owner may take to answer, in milliseconds; each answer of a text sent in
    // parts starts it anew.
    static constexpr int Deadline = 2000;
    // The longest text taken, in bytes (characters where Qt has the text at hand): a number
    // never needs more. A longer offer is not read on and counts as no text.
    static constexpr qsizetype MaxText = 64 * 1024;

private:
    struct TX11;
    std::unique_ptr<TX11> x11;
    TDone pending;

    void Finish(std::optional<QString> text);
};
