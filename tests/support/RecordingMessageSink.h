// A message sink for tests: records every box instead of showing it, so that no dialog ever
// waits for a click in a test and a test can check which boxes appeared.
#pragma once

#include "platform/qt/MessageBoxes.h"

#include <vector>

// While it lives, records every box instead of showing it; restores the sink it replaced.
class TRecordingMessageSink : public TMessageSink {
public:
    TRecordingMessageSink() : Previous(SetMessageSink(this)) {}
    ~TRecordingMessageSink() override { SetMessageSink(Previous); }
    TRecordingMessageSink(const TRecordingMessageSink&) = delete;
    TRecordingMessageSink& operator=(const TRecordingMessageSink&) = delete;

    void Show(const TMessageBoxInfo& box) override { Boxes.push_back(box); }

    // The texts of the boxes so far, in order.
    std::vector<QString> Texts() const;

    std::vector<TMessageBoxInfo> Boxes;

private:
    TMessageSink* Previous;
};
