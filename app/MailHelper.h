#pragma once

#include "app/model/Payloads.h"
#include "engine/core/Event.h"

namespace Vorlane::MailHelper {

/// Shows a reward popup for each mail, one after the other, and then runs `onFinish` if there is one. It takes the list
/// over, so pass `std::exchange(mails, {})` for mails that are to be shown only once.
void ShowMails(std::vector<MailItem> mails, Flint::Action onFinish);

} // namespace Vorlane::MailHelper
