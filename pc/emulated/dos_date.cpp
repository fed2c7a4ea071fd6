/*
 * Steps a date over month and year ends, and packs a date and time into the two words of a file
 * stamp.
 */
#include "pc/emulated/dos_date.h"

namespace pc {
namespace {

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

}  // namespace

DosDate NextDay(DosDate date) {
  if (date.day < DaysInMonth(date.year, date.month)) {
    ++date.day;
    return date;
  }
  date.day = 1;
  if (++date.month > 12) {
    date.month = 1;
    ++date.year;
  }
  return date;
}

FileStamp PackStamp(DosDate date, DosTime time) {
  FileStamp stamp;
  // Seconds are stored halved, so odd ones round down: 13:45:31 packs as 13, 45, 15, or 0x6DAF.
  stamp.time = static_cast<std::uint16_t>(time.hours << 11 | time.minutes << 5 | time.seconds / 2);
  // Earlier years would go negative, so they count as 1980.
  int years = date.year < 1980 ? 0 : date.year - 1980;
  stamp.date = static_cast<std::uint16_t>(years << 9 | date.month << 5 | date.day);
  return stamp;
}

}  // namespace pc
