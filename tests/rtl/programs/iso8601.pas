program Iso8601;
{ Dates written and read as ISO 8601 text. }
uses SysUtils, DateUtils;
const
  Texts: array[0..5] of string = ('2024-07-04T09:05:03.120Z', '2024-07-04T11:05:03+02:00', '2024-07-04T09:05:03',
    '20240704T090503Z', '2024-07-03T22:05:03-11:00', '2024-07-04T09:05:03.500Z');
  Bad: array[0..3] of string = ('2024-13-40', 'garbage', '2024-07-04T25:00:00Z', '');
var
  d: TDateTime;
  i: Integer;
begin
  d := EncodeDateTime(2024, 7, 4, 9, 5, 3, 120);
  WriteLn(DateToISO8601(d), ' ', DateToISO8601(EncodeDate(1999, 12, 31)), ' ', DateToISO8601(EncodeDateTime(2000, 2, 29, 23, 59, 59, 999), True));
  for i := 0 to High(Texts) do
  begin
    WriteLn(Texts[i], ' -> ', FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', ISO8601ToDate(Texts[i])), ' ', TryISO8601ToDate(Texts[i], d));
    WriteLn('  ', DateToISO8601(d));
  end;
  for i := 0 to High(Bad) do
  begin
    d := 0;
    WriteLn('[', Bad[i], '] ', TryISO8601ToDate(Bad[i], d), ' ', d = 0);
    try
      ISO8601ToDate(Bad[i]);
      WriteLn('no error');
    except
      on E: EConvertError do WriteLn(E.ClassName);
    end;
  end;
end.
