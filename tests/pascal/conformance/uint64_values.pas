program UInt64Values;
{ UInt64 values above the Int64 range: comparisons, div and mod, text,
  Write, conversions to Real and back, wrapping arithmetic. }
uses SysUtils;
var a, b, c: UInt64; i: Int64; d: Double; s: string; k: Integer; ok: Boolean;
begin
  a := 18446744073709551615;
  b := 10000000000000000000;
  c := 3;
  WriteLn(a, ' ', b, ' ', c);
  WriteLn(a > b, ' ', b > c, ' ', c < b, ' ', a = b, ' ', b >= 9223372036854775807, ' ', a <> c);
  WriteLn(a div 10, ' ', a mod 10, ' ', b div c, ' ', b mod c, ' ', a div b);
  WriteLn(UIntToStr(a), ' ', IntToStr(b), ' ', a - b, ' ', b + b);
  WriteLn(a shr 60, ' ', b * 2, ' ', a xor b);
  d := b; WriteLn(d:0:0);
  d := a; WriteLn(d:0:0);
  i := Int64(a); WriteLn(i);
  s := UIntToStr(b); WriteLn(s, ' ', Length(s));
  b := 12345678901234567890; WriteLn(b);
  c := b; Inc(c); WriteLn(c);
  if b > 9000000000000000000 then WriteLn('big');
  for k := 1 to 3 do begin c := c div 7; Write(c, ' '); end;
  WriteLn;
  WriteLn(Format('%u', [b]));
  WriteLn(b:25);
  ok := a > 0; WriteLn(ok);
  WriteLn(High(UInt64) div 2 + 1);
  c := 0; Dec(c); WriteLn(c, ' ', c = High(UInt64));
  a := 17000000000000000000; k := 0;
  while a > 15000000000000000000 do begin a := a - 1000000000000000000; Inc(k); end;
  WriteLn(k, ' ', a);
  i := -1; WriteLn(UInt64(i) > 0, ' ', i < 0);
end.
