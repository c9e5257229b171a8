program ShiftsAndNot;
{ shl, shr and not work in the width of their operand: 32 bits for Integer
  and Cardinal variables and the narrower types, 64 for Int64 and UInt64. }
uses SysUtils;
var i: Integer; b: Byte; w: Word; c: Cardinal; sh: ShortInt; sm: SmallInt; i64: Int64; u: UInt64;
begin
  i := -17; WriteLn(i shr 28, ' ', i shl 2, ' ', i shr 0, ' ', i shl 28, ' ', -i shr 1);
  i := 1; WriteLn(i shl 31, ' ', i shl 30, ' ', (i shl 31) shr 31);
  b := 200; WriteLn(not b, ' ',b shr 3, ' ', Byte(not b), ' ', not b + 1);
  w := 1; WriteLn(not w, ' ', w shl 16);
  c := 0; WriteLn(not c, ' ', c - 1); c := $80000000; WriteLn(c shr 31, ' ', c shl 1, ' ', c shr 4);
  sh := -128; WriteLn(sh shr 1, ' ', not sh, ' ', sh shl 1);
  sm := 5; WriteLn(not sm, ' ', sm shl 14);
  i64 := -17; WriteLn(i64 shr 60, ' ', i64 shl 40, ' ', not i64);
  u := 1; WriteLn(u shl 63, ' ', not u, ' ', (u shl 63) shr 62);
  i := 0; WriteLn(not i, ' ', not 0, ' ', 1 shl 20);
  i := $12345678; WriteLn((i shr 16) and $FF, ' ', (i shl 8) shr 24, ' ', IntToHex(i shl 4, 8));
end.
