#pragma once

#include "app/net/VorServerComm.h"

namespace Vorlane {

struct PlatformUserInfo;

/// One attempt to connect this device to its account: it signs in to the game services, sends "Login" and applies the
/// reply. The UI is blocked meanwhile, and only one attempt runs at a time.
class VorServerLogin : public Flint::RefTarget {
public:
    using SuccessHandler = std::function<void(S_Login&)>;

    /// False, after a call of `onError`, while another attempt runs. The link's own errors reach `onError` only after
    /// the player has closed their popup.
    static bool StartLogin(SuccessHandler onSuccess, VorServerComm::ErrorHandler onError, bool confirmOverride);
    /// Makes the local data that of the reply's account, starting it afresh when it was another's.
    static void SetAccountId(const S_Login& pkt);

private:
    void Start();
    void OnSignedIn(bool success);
    void SendLogin(const std::optional<PlatformUserInfo>& user);
    void OnReply(S_Login& pkt);
    void Apply(S_Login& pkt);
    void OnError(int error);

    static inline std::shared_ptr<VorServerLogin> mActiveLogin;

    SuccessHandler mOnSuccess;
    VorServerComm::ErrorHandler mOnError;
    bool mConfirmOverride = false;
};

} // namespace Vorlane
