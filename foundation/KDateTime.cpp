#include "foundation/KDateTime.h"

#include "engine/core/Text.h"
#include "engine/host/Clock.h"

#include <fmt/format.h>

namespace KestLib::KDateTime {

namespace {

using namespace std::chrono;

int64_t syncOffset = 0;

UtcTime DeviceNow() {
    return floor<seconds>(Flint::Clock::Now());
}

LocalTime InDeviceZone(UtcTime time) {
    return LocalTime(time.time_since_epoch() + Flint::Clock::UtcOffset());
}

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != text.npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

int LocalNow() {
    return static_cast<int>((DeviceNow() - Pivot).count());
}
int Now() {
    return FromDateTime(DeviceNow());
}
void SyncTo(int serverNow) {
    syncOffset = int64_t{serverNow} - LocalNow();
}
int NowInDays() {
    return Now() / SecondsInDay;
}

int DateNum() {
    return CalcDateNum(DeviceNow());
}
int YYMMDD() {
    return ShortDateNum(DateNum());
}
int DateNumLocal() {
    return CalcDateNum(InDeviceZone(DeviceNow()));
}

int LocalTimeOfDay() {
    const LocalTime now = InDeviceZone(DeviceNow());
    const hh_mm_ss time(now - floor<days>(now));
    return static_cast<int>(time.hours().count() * 100 + time.minutes().count());
}

int FromDateTime(UtcTime time) {
    return static_cast<int>((time - Pivot).count() + syncOffset);
}

int FromDateTime(LocalTime time) {
    return FromDateTime(UtcTime(time.time_since_epoch() - Flint::Clock::UtcOffset()));
}

int FromDateNum(int dateNum) {
    return FromDateTime(StartOfDate(dateNum));
}
int FromDateNumLocal(int dateNum) {
    return FromDateTime(LocalTime(StartOfDate(dateNum).time_since_epoch()));
}

UtcTime ToUniversalTime(int sec) {
    return Pivot + seconds(sec - syncOffset);
}
LocalTime ToLocalTime(int sec) {
    return InDeviceZone(ToUniversalTime(sec));
}
LocalTime ToOffsetTime(int sec, int offsetHour) {
    return LocalTime(ToUniversalTime(sec).time_since_epoch() + hours(offsetHour));
}

std::string TimeStr(int second) {
    return TimeStr(second, "{TM}:{SS}");
}

std::string TimeStr(int second, std::string_view format) {
    const int totalSeconds = std::max(second, 0);
    const int totalMinutes = totalSeconds / 60;
    const int totalHours = totalMinutes / 60;

    std::string text(format);
    const auto fill = [&](std::string_view placeholder, int value, int digits = 1) {
        ReplaceAll(text, placeholder, fmt::format("{:0{}}", value, digits));
    };
    fill("{D}", totalHours / 24);
    fill("{H}", totalHours % 24);
    fill("{HH}", totalHours % 24, 2);
    fill("{TH}", totalHours);
    fill("{M}", totalMinutes % 60);
    fill("{MM}", totalMinutes % 60, 2);
    fill("{TM}", totalMinutes);
    fill("{S}", totalSeconds % 60);
    fill("{SS}", totalSeconds % 60, 2);
    return text;
}

int ParseKoreanDayOfWeek(char32_t character) {
    const size_t day = KoreanDayOfWeek.find(character);
    return day == KoreanDayOfWeek.npos ? -1 : static_cast<int>(day);
}

int ParseKoreanDayOfWeek(std::string_view text) {
    int bits = 0;
    for (const char32_t character : Flint::Utf8::Decode(text))
        if (const int day = ParseKoreanDayOfWeek(character); day >= 0) bits |= 1 << day;
    return bits;
}

char32_t GetKoreanDayOfWeek(weekday day) {
    return KoreanDayOfWeek.at(day.c_encoding());
}

int CalcDateNum(UtcTime time) {
    const year_month_day date(floor<days>(time));
    return int(date.year()) * 10000 + static_cast<int>(unsigned(date.month()) * 100 + unsigned(date.day()));
}

int CalcDateNum(LocalTime time) {
    return CalcDateNum(UtcTime(time.time_since_epoch()));
}

UtcTime StartOfDate(int dateNum) {
    constexpr int FirstDate = 10101, LastDate = 99991231;
    const year_month_day date = year(dateNum / 10000) / (dateNum / 100 % 100) / (dateNum % 100);
    if (dateNum < FirstDate || dateNum > LastDate || !date.ok())
        throw std::invalid_argument(fmt::format("{} is not a date", dateNum));
    return sys_days(date);
}

} // namespace KestLib::KDateTime
