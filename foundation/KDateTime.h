#pragma once

#include <chrono>
#include <string>
#include <string_view>

/// The game clock: whole seconds since 2000-01-01 00:00 UTC. The login synchronises it, after which it follows the
/// server whatever the device's clock says. A date number is yyyymmdd. Main thread only, except for the calendar
/// functions at the end, which read no clock.
namespace KestLib::KDateTime {

using UtcTime = std::chrono::sys_seconds;
using LocalTime = std::chrono::local_seconds;

inline constexpr int SecondsInDay = 86400;
inline constexpr std::u32string_view KoreanDayOfWeek = U"일월화수목금토";

/// The device's clock, without the offset to the server.
int LocalNow();
int Now();
void SyncTo(int serverNow);
int NowInDays();

/// The device's UTC date, without the offset to the server.
int DateNum();
int YYMMDD();
/// The date and the time (hour x 100 + minute) in the device's time zone.
int DateNumLocal();
int LocalTimeOfDay();

/// The game time at which the device's clock shows that moment.
int FromDateTime(UtcTime time);
int FromDateTime(LocalTime time);
/// Both throw std::invalid_argument for a number that is no date.
int FromDateNum(int dateNum);
int FromDateNumLocal(int dateNum);

/// What the device's clock shows at that game time.
UtcTime ToUniversalTime(int sec);
LocalTime ToLocalTime(int sec);
LocalTime ToOffsetTime(int sec, int offsetHour);

/// A duration as "62:05".
std::string TimeStr(int second);
/// A duration in a form with the placeholders {D}, {H}, {HH}, {M}, {MM}, {S}, {SS}, and the totals {TH} and {TM}.
std::string TimeStr(int second, std::string_view format);

/// 0 for Sunday to 6 for Saturday; -1 for any other character.
int ParseKoreanDayOfWeek(char32_t character);
/// Bit n for each character that is weekday n.
int ParseKoreanDayOfWeek(std::string_view text);
char32_t GetKoreanDayOfWeek(std::chrono::weekday day);

/// The moment at which game time is 0.
inline constexpr UtcTime Pivot = std::chrono::sys_days(std::chrono::year(2000) / 1 / 1);

int CalcDateNum(UtcTime time);
int CalcDateNum(LocalTime time);
/// Midnight of a date. Throws std::invalid_argument for a number that is no date.
UtcTime StartOfDate(int dateNum);
/// The yymmdd of a date number.
constexpr int ShortDateNum(int dateNum) {
    return dateNum % 1000000;
}

} // namespace KestLib::KDateTime
