// At start: the texts that a crashed or killed run left unsaved in the
// recovery journal are offered back, one box per day. Restoring is the
// default answer; only the No button lets a text go.
#pragma once

#include <functional>
#include <string>

#include "platform/cp932.h"
#include "platform/message_box.h"

class CMainFrame;

namespace kivor {

struct RecoveredText;

// The question for one day: its date and the beginning of the text.
std::string RecoveryQuestion(const RecoveredText& text);

// Asks about every journal of the frame's diary folder, oldest day first.
// stopped: the session is ending; the journals not yet answered stay for
// the next start. Gives how many texts were restored.
int OfferRecoveredTexts(CMainFrame& frame, MessageBoxService& boxes,
                        const std::function<bool()>& stopped);

}  // namespace kivor
