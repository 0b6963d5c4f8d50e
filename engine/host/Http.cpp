/*
 * Runs HTTP requests over one curl multi handle, so that several can progress on the thread that
 * calls Pump. Start configures an easy handle for the request and joins it to the multi handle.
 * Pump then lets curl do what it can without waiting: curl hands headers and bytes to TakeHeader
 * and TakeBody, and Finish records how the transfer ended. The client and each unfinished transfer
 * share the multi handle, so either side may go first.
 */
#include "engine/host/Http.h"

#include "engine/core/Text.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Flint {
namespace {

constexpr long FirstErrorStatus = 400;
// curl_easy_setopt is variadic and reads its numeric options as long, so the constants passed to
// it must be longs too.
constexpr long MostRedirects = 5;

std::string HostOf(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return {};
    return std::unique_ptr<char, decltype(&curl_free)>(host, curl_free).get();
}

} // namespace

// What curl needs while the transfer runs. It exists from the constructor until Finish, or until
// the transfer is dropped.
struct HttpTransfer::Native {
    std::shared_ptr<void> multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

    ~Native() {
        // The order matters: the easy handle must leave the multi handle before it is cleaned up,
        // and the header list may go only when no handle uses it any more.
        curl_multi_remove_handle(multi.get(), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// curl keeps the address of this object and pointers into mRequest and mNative, so the transfer
// must stay where it was made until Native is gone.
HttpTransfer::HttpTransfer(HttpRequest request, std::shared_ptr<void> multi)
    : mRequest(std::move(request)), mNative(new Native{std::move(multi)}) {
    CURL* easy = mNative->easy;
    curl_easy_setopt(easy, CURLOPT_URL, mRequest.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl would send a request again, unasked, when a kept connection turns out to be dead.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, mNative->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TakeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // An empty proxy also overrides one named in the environment, so requests to this machine go
    // straight to it.
    if (IsLoopbackAddress(mRequest.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");

    if (mRequest.body) {
        // The size is given explicitly because a body may hold zero bytes, at which curl would
        // otherwise stop counting. curl does not copy the body; it stays in mRequest.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(mRequest.body->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mRequest.body->data());
        mNative->AddHeader("Content-Type: application/octet-stream");
        // Removes the "Expect: 100-continue" that curl may add to a POST, which would hold the
        // body back until the server answers or a wait runs out.
        mNative->AddHeader("Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MostRedirects);
    }
    // To curl, "name:" means leaving the header out and "name;" sending it empty.
    for (const auto& [name, value] : mRequest.headers)
        mNative->AddHeader(value.empty() ? name + ";" : name + ": " + value);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, mNative->headers);
    curl_multi_add_handle(mNative->multi.get(), easy);
}

HttpTransfer::~HttpTransfer() = default;

// curl passes 1 as the size, so count is the number of bytes. Returning less than count makes curl
// abort. With a limit of 10 and 8 bytes held, 2 more are taken, but 3 more fail the transfer.
size_t HttpTransfer::TakeBody(char* bytes, size_t, size_t count, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    if (self.mBody.size() + count > self.mRequest.replyLimit) {
        self.mError = "The reply is too large";
        return 0;
    }
    self.mBody.append(bytes, count);
    return count;
}

// curl calls this once for each header line, including the status line and the blank line at the
// end, which has no colon and is passed over. A repeated name gets an entry each time.
size_t HttpTransfer::TakeHeader(char* bytes, size_t, size_t count, void* transfer) {
    HttpHeaders& headers = static_cast<HttpTransfer*>(transfer)->mHeaders;
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
        headers.clear(); // Those so far belonged to a redirect.
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
        headers.emplace_back(line.substr(0, colon), Text::Trim(line.substr(colon + 1)));
    }
    return count;
}

// The first cause found is the one kept: a message from TakeBody, then curl's detailed text, then
// its general one, then the status. A 404 that arrives whole gives "HTTP status 404" and keeps its
// body. Native goes last, because the status and the error text are read from it.
void HttpTransfer::Finish(int result) {
    long status = 0;
    curl_easy_getinfo(mNative->easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK && mError.empty()) {
        mError = mNative->error[0] ? mNative->error : curl_easy_strerror(CURLcode(result));
    }
    if (status >= FirstErrorStatus && mError.empty()) mError = fmt::format("HTTP status {}", status);
    mDone = true;
    mNative.reset();
}

HttpClient::HttpClient() : mMulti(curl_multi_init(), curl_multi_cleanup) {}

// The client keeps only a weak pointer, so the transfer ends when the caller drops the returned
// one. Expired entries are cleared here, as nothing else may empty the list.
std::shared_ptr<HttpTransfer> HttpClient::Start(HttpRequest request) {
    const std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(request), mMulti));
    std::erase_if(mNew, [](const auto& old) { return old.expired(); });
    mNew.push_back(transfer);
    return transfer;
}

void HttpClient::Pump() {
    int count = 0;
    curl_multi_perform(mMulti.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(mMulti.get(), &count)) {
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Finish destroys the easy handle and with it the message, so neither may be touched after
        // this call.
        transfer->Finish(message->data.result);
    }
}

void HttpClient::AwaitNewTransfers(std::chrono::milliseconds patience) {
    constexpr int NapMilliseconds = 5;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Taking the list away means that a transfer is waited for in one call only, even if it
    // outlasts the patience. The deadline is shared by them all, not granted to each.
    for (const std::weak_ptr<HttpTransfer>& entry : std::exchange(mNew, {})) {
        const auto transfer = entry.lock();
        // Pump comes before the first check, so each entry gets one even with no patience. The
        // locked pointer keeps the transfer alive during the wait.
        for (Pump(); transfer && !transfer->IsDone() && std::chrono::steady_clock::now() < deadline; Pump()) {
            curl_multi_poll(mMulti.get(), nullptr, 0, NapMilliseconds, nullptr);
        }
    }
}

// The scheme may be in either case. Characters are compared unsigned, since UTF-8 bytes above 127
// could otherwise be negative and pass for control characters.
bool IsWebAddress(std::string_view url) {
    const std::string lower = Text::Lower(url);
    return (lower.starts_with("http://") || lower.starts_with("https://")) &&
           std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == '\x7F'; });
}

bool IsLoopbackAddress(const std::string& url) {
    const std::string host = Text::Lower(HostOf(url));
    in_addr number{};
    if (inet_pton(AF_INET, host.c_str(), &number) == 1)
        return ntohl(number.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

} // namespace Flint
