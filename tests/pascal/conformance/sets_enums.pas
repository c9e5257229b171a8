program SetsEnums;
uses SysUtils;
type
  TColor = (clRed, clGreen, clBlue, clYellow);
  TColors = set of TColor;
  TDigits = set of 0..9;
var
  c: TColor;
  cs, other: TColors;
  ds: TDigits;
  i: Integer;
  ch: Char;
  letters: set of Char;
begin
  c := clBlue;
  WriteLn(c, ' ', clYellow, ' ', Succ(clRed));
  WriteLn(Ord(c), ' ', Ord(clRed), ' ', Ord(High(TColor)), ' ', Ord(Low(TColor)));
  cs := [clRed, clBlue];
  WriteLn(clRed in cs, ' ', clGreen in cs);
  cs := cs + [clGreen];
  WriteLn(clGreen in cs);
  cs := cs - [clRed];
  WriteLn(clRed in cs);
  other := [clBlue, clYellow];
  cs := cs * other;
  WriteLn(clBlue in cs, ' ', clGreen in cs);
  Include(cs, clRed);
  Exclude(cs, clBlue);
  WriteLn(clRed in cs, ' ', clBlue in cs);
  WriteLn(cs = [clRed], ' ', cs <> [clRed], ' ', [clRed] <= [clRed, clBlue], ' ', [clRed, clBlue] >= [clBlue]);
  for c := clRed to clYellow do
    if c in [clGreen, clYellow] then Write(Ord(c), ' ');
  WriteLn;
  ds := [1, 3, 5..7];
  for i := 0 to 9 do
    if i in ds then Write(i);
  WriteLn;
  letters := ['a'..'f', 'x'];
  for ch := 'a' to 'z' do
    if ch in letters then Write(ch);
  WriteLn;
  WriteLn(5 in [1..10], ' ', 11 in [1..10], ' ', 'q' in ['a'..'z']);
  cs := [];
  WriteLn(cs = [], ' ', clRed in cs);
  c := Succ(clRed);
  WriteLn(Ord(c), ' ', Ord(Pred(clYellow)));
  case c of
    clRed: WriteLn('red');
    clGreen: WriteLn('green');
  else
    WriteLn('other');
  end;
end.
