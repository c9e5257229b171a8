program NumberTexts;
{ Val with its error positions, Int64 parsing, hexadecimal of 64-bit values
  and Currency written exactly. }
uses SysUtils;
const
  Texts: array[0..11] of string = ('100', '-0', '1e3', '0x10', '$1A', ' 5', '5 ', '--1', '12.', '', '1.2.3', '+17');
var
  i, code, k: Integer;
  r: Double;
  l: Int64;
  c: Currency;
begin
  for k := 0 to High(Texts) do
  begin
    Val(Texts[k], i, code);
    Write('[', Texts[k], '] integer ', code);
    if code = 0 then Write(' = ', i);
    Val(Texts[k], r, code);
    Write(', real ', code);
    if code = 0 then Write(' = ', r:0:2);
    WriteLn;
  end;
  Val('-9223372036854775808', l, code);
  WriteLn(l, ' ', code);
  for k := 0 to High(Texts) do
    Write(TryStrToInt64(Texts[k], l), ' ');
  WriteLn;
  WriteLn(TryStrToInt64('9223372036854775807', l), ' ', l, ' ', TryStrToInt64('9223372036854775808', l));
  l := -1;
  WriteLn(IntToHex(l, 16), ' ', IntToHex(Int64(-2), 16), ' ', IntToHex(-1, 8), ' ', IntToHex(High(Int64), 1));
  c := 922337203685477.5807;
  WriteLn(CurrToStr(c), ' ', c:0:4, ' ', c:0:2);
  c := -922337203685477.5807;
  WriteLn(CurrToStr(c), ' ', c:0:1);
  c := 12.345;
  WriteLn(CurrToStr(c), ' ', CurrToStr(c * 7), ' ', CurrToStr(-12.5), ' ', CurrToStr(0), ' ', CurrToStr(0.0001), ' ', CurrToStr(0.00005));
  WriteLn(c:10:2, ' ', c:0:4, ' ', c:0:0, ' ', CurrToStrF(1234.5, ffFixed, 2), ' ', CurrToStrF(1234.5, ffNumber, 1));
  WriteLn(FormatCurr('0.00', 1234.567), ' ', FormatCurr('#,##0.00', 1234567.891), ' ', FormatCurr('0', -0.5));
end.
