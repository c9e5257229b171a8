program WeekFamily;
uses SysUtils, DateUtils;
var
  d: TDateTime;
  i: Integer;
  y, m, w, dw: Word;
begin
  d := EncodeDate(2024, 12, 28);
  for i := 0 to 9 do
  begin
    WriteLn(FormatDateTime('yyyy-mm-dd', d), ' ', DayOfTheWeek(d), ' wk', WeekOfTheYear(d), ' mo', WeekOfTheMonth(d), ' ', WeeksInYear(d));
    d := d + 1;
  end;
  DecodeDateMonthWeek(EncodeDate(2024, 6, 1), y, m, w, dw);
  WriteLn(y, ' ', m, ' ', w, ' ', dw);
  DecodeDateMonthWeek(EncodeDate(2025, 3, 31), y, m, w, dw);
  WriteLn(y, ' ', m, ' ', w, ' ', dw);
  WriteLn(FormatDateTime('yyyy-mm-dd', EncodeDateMonthWeek(2024, 6, 1, 1)), ' ', FormatDateTime('yyyy-mm-dd', EncodeDateMonthWeek(2025, 4, 1, 1)));
  WriteLn(WeekOfTheMonth(EncodeDate(2024, 9, 1)), ' ', WeekOfTheMonth(EncodeDate(2024, 9, 2)), ' ', WeekOfTheMonth(EncodeDate(2026, 1, 1)));
  WriteLn(FormatDateTime('yyyy-mm-dd', StartOfAWeek(2024, 1)), ' ', FormatDateTime('yyyy-mm-dd hh:nn', EndOfAWeek(2024, 52, 7)));
  WriteLn(FormatDateTime('yyyy-mm-dd', EncodeDateWeek(2020, 53)), ' ', WeeksInAYear(2020), ' ', WeeksInAYear(2021), ' ', WeekOf(EncodeDate(2027, 1, 1)));
  DecodeDateWeek(EncodeDate(2027, 1, 1), y, w, dw);
  WriteLn(y, ' ', w, ' ', dw);
  WriteLn(NthDayOfWeek(EncodeDate(2024, 6, 15)), ' ', FormatDateTime('yyyy-mm-dd', EncodeDayOfWeekInMonth(2024, 6, 3, 6)));
end.
