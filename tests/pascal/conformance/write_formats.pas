program WriteFormats;
{ Write, WriteLn and Str with width and decimals for every kind of value;
  Reals and Currency without a width in exponent form; a negative value that
  rounds to zero keeps its sign. }
uses SysUtils, Variants;
var
  i: Integer; i64: Int64; b: Byte; w: Word; r: Double; c: Currency;
  st: string; ch: Char; bo: Boolean; v: Variant; res: string;
  tiny, huge, zero, negZero: Double;
begin
  i := -42; i64 := 1234567890123; b := 200; w := 65535;
  WriteLn('[', i:6, '][', i:1, '][', i64:15, '][', b:-5, '][', i:0, '][', w:8, ']');
  r := 3.14159;
  WriteLn('[', r:10:3, '][', r:0:2, '][', r:1:0, '][', r:12, '][', r:3, '][', r:-12:2, ']');
  r := -0.004; WriteLn('[', r:6:2, '][', r:0:1, '][', r:0:0, ']');
  r := -0.6; WriteLn('[', r:0:0, '][', r:5:0, ']');
  r := 2.5; WriteLn('[', r:0:0, '][', 3.5:0:0, '][', -2.5:0:0, ']');
  r := 123456789.987; WriteLn(r); WriteLn(-r); WriteLn(r:20);
  tiny := 1e-10; huge := 1.5e300; zero := 0; negZero := -zero;
  WriteLn(tiny); WriteLn(huge); WriteLn(zero); WriteLn(negZero:5:1);
  WriteLn(1/3:25); WriteLn(2/3:9);
  st := 'abc'; ch := 'x';
  WriteLn('[', st:6, '][', st:2, '][', st:-6, '][', ch:4, '][', ch:0, ']');
  bo := True; WriteLn('[', bo:7, '][', False:2, '][', bo, ']');
  c := 12.345; WriteLn('[', c:10:2, '][', c:0:4, ']');
  WriteLn(c); WriteLn(c:12); WriteLn(c:30);
  c := 0; WriteLn(c);
  c := -1.5; WriteLn(c);
  c := -0.004; WriteLn(c:0:2, ' ', c:8:3);
  c := 99999.99995; WriteLn(c:10);
  v := 42; WriteLn('[', v:5, ']');
  v := 'hi'; WriteLn('[', v:5, ']');
  v := 2.5; WriteLn('[', v:8, ']');
  Str(i:5, res); WriteLn('[', res, ']');
  Str(r:8:3, res); WriteLn('[', res, ']');
  Str(r, res); WriteLn('[', res, ']');
  Str(i64, res); WriteLn('[', res, ']');
  Str(c:12, res); WriteLn('[', res, ']');
  Str(-0.01:4:1, res); WriteLn('[', res, ']');
  WriteLn(High(Int64), ' ', Low(Int64));
  WriteLn(5:3, 6:3, 'x':3);
end.
