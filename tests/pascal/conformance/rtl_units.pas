program RtlUnits;
{ Routines of SysUtils, Math, StrUtils, DateUtils and Variants. }
uses SysUtils, Math, StrUtils, DateUtils, Variants;

var
  s: string;
  sn, cs: Double;
  d, t: TDateTime;
  v: Variant;
  data: array[0..4] of Double;
  n: Integer;
begin
  WriteLn(IntPower(2, 10):0:0, ' ', IntPower(2, -2):0:4, ' ', IntPower(-3, 3):0:0);
  WriteLn(ArcSin(1):0:6, ' ', ArcCos(0):0:6, ' ', ArcTan2(1, 1):0:6);
  WriteLn(Sign(-2.5), ' ', Sign(0), ' ', Sign(7));
  WriteLn(DegToRad(180):0:6, ' ', RadToDeg(Pi):0:2);
  SinCos(Pi / 2, sn, cs);
  WriteLn(sn:0:3, ' ', Abs(cs) < 1e-12);
  for n := 0 to 4 do data[n] := n + 1;
  WriteLn(Sum(data):0:1, ' ', Mean(data):0:1, ' ', PopnStdDev(data):0:6, ' ', StdDev(data):0:6);
  WriteLn(MaxValue(data):0:1, ' ', MinValue(data):0:1, ' ', Log10(1000):0:1, ' ', Log2(8):0:1, ' ', LogN(3, 81):0:1);
  WriteLn(Hypot(3, 4):0:1, ' ', InRange(5, 1, 10), ' ', EnsureRange(15, 1, 10));
  WriteLn(IfThen(True, 'yes', 'no'), ' ', IfThen(False, 'yes', 'no'), ' ', IfThen(2 > 1, 10, 20));
  s := Concat('con', 'cat', 'enate');
  WriteLn(s, ' ', AnsiStartsText('CON', s), ' ', AnsiEndsText('ATE', s), ' ', AnsiContainsText(s, 'CAT'));
  WriteLn(StartsStr('con', s), ' ', EndsStr('Ate', s), ' ', ContainsStr(s, 'cat'));
  WriteLn(AnsiCompareStr('abc', 'abd') < 0, ' ', AnsiCompareStr('b', 'a') > 0, ' ', AnsiCompareStr('x', 'x'));
  WriteLn(Soundex('Robert'), ' ', Soundex('Rupert'), ' ', Soundex('Tymczak'), ' ', Soundex('Pfister'), ' ', Soundex('Ashcraft'));
  WriteLn(ReplaceStr('a-b-c', '-', '+'), ' ', ReplaceText('Hello hello', 'HELLO', 'bye'), ' ', MidStr('abcdef', 2, 3));
  WriteLn(StuffString('abcdef', 2, 3, 'XY'), ' ', LastDelimiter('/.', 'a/b.c/d'));
  d := EncodeDate(2024, 2, 10);
  WriteLn(DaysInMonth(d), ' ', DaysInYear(d), ' ', DayOfTheWeek(d), ' ', DayOfTheYear(d));
  WriteLn(TryStrToTime('12:34:56', t), ' ', HourOf(t), ' ', MinuteOf(t), ' ', SecondOf(t));
  WriteLn(TryStrToTime('25:99', t));
  WriteLn(FormatDateTime('yyyy-mm-dd', StartOfTheMonth(d)), ' ', FormatDateTime('yyyy-mm-dd', EndOfTheMonth(d)));
  WriteLn(MonthsBetween(EncodeDate(2024, 6, 10), d), ' ', WeeksBetween(EncodeDate(2024, 3, 10), d));
  v := VarAsType('42', varInteger);
  WriteLn(v + 1, ' ', VarIsStr('x'), ' ', VarIsStr(v), ' ', VarIsNumeric(v));
  VarClear(v);
  WriteLn(VarIsEmpty(v));
  Str(3.14159:8:3, s); WriteLn('[', s, ']');
  Str(42, s); WriteLn('[', s, ']');
  WriteLn(Default(Integer), ' [', Default(string), '] ', Default(Boolean));
end.
