program RtlDateUtils;
{ DateUtils and the date routines of SysUtils: week and month starts,
  recoding, spans, Unix and Julian dates, and invalid dates refused. }
uses SysUtils, DateUtils;

procedure Show(const What: string; D: TDateTime);
begin
  WriteLn(What, ' ', FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', D));
end;

var
  d, t: TDateTime;
  y, m, dd, h, mi, s, ms, w, dow: Word;
begin
  d := EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
  Show('start of week', StartOfTheWeek(d));
  Show('end of week', EndOfTheWeek(d));
  Show('start of a month', StartOfAMonth(2023, 2));
  Show('end of a month', EndOfAMonth(2023, 2));
  Show('start of a year', StartOfAYear(2020));
  Show('end of a year', EndOfAYear(2020));
  Show('start of a day', StartOfADay(2024, 60));
  Show('end of a day', EndOfADay(2024, 3, 1));
  WriteLn(DaysInAYear(2023), ' ', DaysInAYear(2024), ' ', WeeksInAYear(2020), ' ', WeeksInAYear(2021), ' ', WeeksInYear(d));
  WriteLn(IsInLeapYear(d), ' ', IsPM(d), ' ', IsPM(DateOf(d)), ' ', IsValidDate(2023, 2, 29), ' ', IsValidTime(24, 0, 0, 0), ' ', IsValidDateTime(2024, 2, 29, 23, 59, 59, 999));
  WriteLn(DayOfTheMonth(d), ' ', MonthOfTheYear(d), ' ', HourOfTheDay(d), ' ', MinuteOfTheHour(d), ' ', SecondOfTheMinute(d), ' ', MilliSecondOfTheSecond(d));
  WriteLn(NthDayOfWeek(d), ' ', WeekOf(d), ' ', DayOfTheWeek(d), ' ', DayOfWeek(d));
  DecodeDateTime(d, y, m, dd, h, mi, s, ms);
  WriteLn(y, '-', m, '-', dd, ' ', h, ':', mi, ':', s, '.', ms);
  DecodeDateWeek(d, y, w, dow);
  WriteLn(y, ' week ', w, ' day ', dow);
  Show('encode date week', EncodeDateWeek(2024, 9, 4));
  Show('encode date day', EncodeDateDay(2024, 60));
  WriteLn(TryEncodeDateTime(2023, 2, 29, 0, 0, 0, 0, t), ' ', TryEncodeDateTime(2023, 3, 1, 0, 0, 0, 0, t), ' ', TryEncodeDate(2023, 13, 1, t), ' ', TryEncodeTime(23, 60, 0, 0, t));
  WriteLn(CompareTime(EncodeTime(10, 0, 0, 0), EncodeTime(9, 0, 0, 0)), ' ', SameDate(d, DateOf(d) + 0.1), ' ', SameTime(d, d + 1), ' ', SameDateTime(d, d));
  WriteLn(DaySpan(d, d - 1.5):0:2, ' ', HourSpan(d, d + 0.25):0:2, ' ', MinuteSpan(d, d + 1 / 24):0:2, ' ', MilliSecondsBetween(d, IncSecond(d, 2)), ' ', DaysBetween(d, EncodeDate(2024, 1, 1)));
  WriteLn(DateTimeToUnix(EncodeDateTime(2001, 9, 9, 1, 46, 40, 0)), ' ', FormatDateTime('yyyy-mm-dd hh:nn', UnixToDateTime(86400 * 365)));
  WriteLn(DateTimeToJulianDate(EncodeDate(2000, 1, 1)):0:1, ' ', FormatDateTime('yyyy-mm-dd', JulianDateToDateTime(2451545)), ' ', DateTimeToModifiedJulianDate(EncodeDate(2000, 1, 1)):0:1);
  WriteLn(YearsBetween(EncodeDate(2024, 2, 29), EncodeDate(2025, 2, 28)), ' ', MonthsBetween(EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 29)), ' ', WithinPastDays(d, d - 3, 3), ' ', WithinPastYears(d, IncYear(d, -2), 1));
  Show('inc day', IncDay(d, -60));
  Show('inc month', IncMonth(EncodeDate(2024, 1, 31), 1));
  t := d;
  ReplaceTime(t, EncodeTime(6, 7, 8, 9));
  Show('replace time', t);
  ReplaceDate(t, EncodeDate(1999, 12, 31));
  Show('replace date', t);
  WriteLn(CurrentYear > 2000, ' ', StrToDateDef('not a date', 0) = 0, ' ', StrToTimeDef('xx', 0.5):0:1, ' ', StrToDateTimeDef('', 1):0:1);
  try
    d := EncodeDate(2023, 2, 29);
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
  try
    d := EncodeTime(25, 0, 0, 0);
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
  try
    d := EncodeDateTime(2023, 1, 1, 0, 0, 60, 0);
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
end.
