program RealFormats;
{ Reals written with decimals: rounded from 15 significant digits while
  those reach the last decimal, else from the 17 a Double holds; a width of 0
  without decimals is the shortest exponent form. }
var d: Double; c: Currency; s: string;
const Cases: array[0..13] of Double = (0.006, 0.004, 0.5, 0.49999, 9.9999999, 2.675, 1.005, 1.115,
  -1.5, 1e-20, 123.456, 1e20, 123456789012345678.9, 999.9996);
begin
  for d in Cases do WriteLn(d:0:2, ' ', d:12:3, ' ', d:0:0, ' ', d:0:25);
  d := Exp(1); WriteLn(d:20:15); WriteLn(d:0:16);
  d := 1 / 3; WriteLn(d:0:18); WriteLn(d:25:20);
  d := 123456789.123456789; WriteLn(d:0:9);
  d := 0.1; WriteLn(d:0:20);
  d := 2e15 + 0.3; WriteLn(d:0:2);
  d := 3.14159; WriteLn(d:0); WriteLn(d:1); WriteLn(d:9); WriteLn(d:10); WriteLn(-d:0);
  Str(d:0, s); WriteLn('[', s, ']'); Str(d:0:30, s); WriteLn('[', s, ']');
  c := 12.5; WriteLn(c:0); WriteLn(c:1); WriteLn(c:10); WriteLn(c:0:6);
end.
