program ArraysRecords;
uses SysUtils;
type
  TPoint = record
    X, Y: Integer;
  end;
  TLine = record
    A, B: TPoint;
    Name: String;
    Tags: array[1..3] of String;
  end;
  TGrid = array[1..3, 1..4] of Integer;
  TIntArray = array of Integer;
const
  Primes: array[0..4] of Integer = (2, 3, 5, 7, 11);
  Names: array[1..3] of String = ('one', 'two', 'three');
var
  p, q: TPoint;
  l1, l2: TLine;
  g: TGrid;
  d: TIntArray;
  m: array of array of Integer;
  pts: array[0..2] of TPoint;
  i, j, s: Integer;
  letters: array['a'..'e'] of Integer;
  c: Char;

function MakePoint(x, y: Integer): TPoint;
begin
  Result.X := x;
  Result.Y := y;
end;

procedure Shift(var pt: TPoint; dx: Integer);
begin
  pt.X := pt.X + dx;
end;

procedure NoChange(pt: TPoint);
begin
  pt.X := 999;
end;

function SumArr(const a: TIntArray): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(a) do Result := Result + a[k];
end;

begin
  p.X := 1; p.Y := 2;
  q := p;
  q.X := 10;
  WriteLn(p.X, ' ', p.Y, ' ', q.X, ' ', q.Y);
  Shift(p, 5);
  NoChange(p);
  WriteLn(p.X);
  p := MakePoint(7, 8);
  WriteLn(p.X + p.Y);
  l1.A := MakePoint(1, 1);
  l1.B.X := 3;
  l1.Name := 'first';
  l1.Tags[2] := 'mid';
  l2 := l1;
  l2.B.X := 30;
  l2.Tags[2] := 'changed';
  WriteLn(l1.B.X, ' ', l2.B.X, ' ', l1.Tags[2], ' ', l2.Tags[2], ' ', l2.Name);
  for i := 1 to 3 do
    for j := 1 to 4 do
      g[i, j] := i * 10 + j;
  WriteLn(g[2, 3], ' ', g[3][4], ' ', Low(g), ' ', High(g));
  s := 0;
  for i := Low(Primes) to High(Primes) do s := s + Primes[i];
  WriteLn('primes ', s, ' ', Length(Primes), ' ', Names[2]);
  WriteLn(Length(d));
  SetLength(d, 5);
  for i := 0 to High(d) do d[i] := i * i;
  WriteLn(Length(d), ' ', High(d), ' ', Low(d), ' ', SumArr(d));
  SetLength(d, 7);
  WriteLn(d[4], ' ', d[6]);
  SetLength(d, 2);
  WriteLn(Length(d), ' ', d[1]);
  SetLength(m, 3, 4);
  for i := 0 to 2 do
    for j := 0 to 3 do
      m[i][j] := i + j;
  WriteLn(m[2][3], ' ', Length(m), ' ', Length(m[0]));
  for i := 0 to 2 do
  begin
    pts[i].X := i;
    pts[i].Y := i * 2;
  end;
  p := pts[2];
  p.X := 100;
  WriteLn(pts[2].X, ' ', p.X, ' ', pts[1].Y);
  for c := 'a' to 'e' do letters[c] := Ord(c);
  WriteLn(letters['c']);
  s := 0;
  for i in Primes do s := s + i;
  WriteLn('for-in ', s);
  d := nil;
  WriteLn(Length(d));
end.
