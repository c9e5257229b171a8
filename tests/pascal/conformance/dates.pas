program Dates;
uses SysUtils, DateUtils;
var
  d, d2: TDateTime;
  y, m, dd: Word;
begin
  d := EncodeDate(2024, 2, 28);
  WriteLn(FormatDateTime('yyyy-mm-dd', d));
  d2 := IncDay(d, 1);
  WriteLn(FormatDateTime('yyyy-mm-dd', d2));
  d2 := IncDay(d, 2);
  WriteLn(FormatDateTime('yyyy-mm-dd', d2));
  WriteLn(FloatToStr(d2 - d));
  WriteLn(DayOfWeek(d));
  DecodeDate(d2, y, m, dd);
  WriteLn(y, ' ', m, ' ', dd);
  d := d + 365;
  WriteLn(FormatDateTime('dd.mm.yyyy', d));
  WriteLn(FormatDateTime('yyyy-mm-dd hh:nn:ss', EncodeDate(2000, 1, 1) + EncodeTime(13, 45, 30, 0)));
  WriteLn(DaysBetween(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)));
  WriteLn(IsLeapYear(2000), ' ', IsLeapYear(1900), ' ', IsLeapYear(2024));
  WriteLn(FloatToStr(EncodeDate(1899, 12, 30)), ' ', FloatToStr(EncodeDate(1900, 1, 1)));
  WriteLn(FormatDateTime('yyyy-mm-dd', IncMonth(EncodeDate(2024, 1, 31), 1)));
  WriteLn(YearOf(d), ' ', MonthOf(d), ' ', DayOf(d));
end.
