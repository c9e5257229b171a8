program Integers;
{ Sized integer types wrap as Delphi's arithmetic without overflow checks. }
type
  TColor = (Red, Green, Blue);

var
  b: Byte; si: ShortInt; w: Word; sm: SmallInt; i, k: Integer; c: Cardinal;
  i64: Int64; u: UInt64; col: TColor; ch: Char; bo: Boolean;

function AsByte(x: Byte): Integer;
begin
  Result := x;
end;

{ 32-bit FNV-1a hash: relies on Cardinal wrapping }
function Fnv1a(const s: string): Cardinal;
var
  n: Integer;
begin
  Result := 2166136261;
  for n := 1 to Length(s) do
    Result := (Result xor Ord(s[n])) * 16777619;
end;

{ Linear congruential generator of a classic C library }
function NextRandom(var seed: Cardinal): Integer;
begin
  seed := seed * 1103515245 + 12345;
  Result := (seed shr 16) and $7FFF;
end;

function PopCount(x: Byte): Integer;
begin
  Result := 0;
  while x <> 0 do
  begin
    Inc(Result, x and 1);
    x := x shr 1;
  end;
end;

var
  seed: Cardinal;
  n: Integer;
begin
  b := 255; b := b + 1; WriteLn(b);
  b := 0; Dec(b); WriteLn(b);
  si := 127; Inc(si); WriteLn(si);
  w := 65535; w := w + 2; WriteLn(w);
  sm := -32768; sm := sm - 1; WriteLn(sm);
  i := MaxInt; i := i + 1; WriteLn(i);
  i := -2147483647 - 1; Dec(i); WriteLn(i);
  c := 0; c := c - 1; WriteLn(c);
  i64 := High(Int64); i64 := i64 + 1; WriteLn(i64);
  u := 18446744073709551615; WriteLn(u);
  WriteLn(High(Byte), ' ', Low(Byte), ' ', High(ShortInt), ' ', Low(ShortInt));
  WriteLn(High(Word), ' ', High(SmallInt), ' ', Low(SmallInt), ' ', High(Cardinal));
  WriteLn(High(Integer), ' ', Low(Integer), ' ', High(Int64), ' ', Low(Int64));
  WriteLn(High(UInt64), ' ', Low(UInt64), ' ', High(LongWord), ' ', High(LongInt));
  WriteLn(Ord(High(TColor)), ' ', Ord(Low(TColor)), ' ', High(Boolean));
  k := 3; WriteLn(Ord(k > 2), ' ', Ord(k < 2), ' ', Ord(True), ' ', Integer(k > 2));
  col := Red; col := Succ(col); WriteLn(Ord(col)); col := Pred(Blue); WriteLn(Ord(col));
  Inc(col); WriteLn(Ord(col));
  ch := 'a'; ch := Succ(ch); WriteLn(ch); Inc(ch); WriteLn(ch); Dec(ch, 2); WriteLn(ch);
  bo := False; bo := Succ(bo); WriteLn(bo);
  WriteLn(Succ(10), ' ', Pred(10), ' ', AsByte(300));
  WriteLn(SizeOf(Byte), SizeOf(Word), SizeOf(Integer), SizeOf(Int64), SizeOf(Cardinal), SizeOf(ShortInt));
  b := Byte(300); WriteLn(b, ' ', ShortInt(200), ' ', Word(-1));
  i64 := 5000000000; i := i64; WriteLn(i);
  i := 100000; i := i * i; WriteLn(i);
  WriteLn(Fnv1a('hello'), ' ', Fnv1a('Zentra'));
  seed := 42;
  for n := 1 to 5 do
    Write(NextRandom(seed), ' ');
  WriteLn;
  WriteLn(PopCount(255), ' ', PopCount(170), ' ', PopCount(0));
end.
