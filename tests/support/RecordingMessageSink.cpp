// The recording message sink.
#include "tests/support/RecordingMessageSink.h"

// Copies the text out of each recorded box, leaving Boxes itself unchanged.
std::vector<QString> TRecordingMessageSink::Texts() const
{
    std::vector<QString> texts;
    for (const TMessageBoxInfo& box : Boxes)
        texts.push_back(box.Text);
    return texts;
}
