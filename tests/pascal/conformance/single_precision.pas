program SinglePrecision;
{ A Single holds single precision: every store rounds to it (variables,
  fields, array elements, parameters, results, constants), and it is
  written with the digits it holds. }

type
  TPoint = record
    X, Y: Single;
  end;
  TReal = Single;

const
  Tenth: Single = 0.1;
  Steps: array[0..2] of Single = (0.2, 0.3, 2.1);
  Origin: TPoint = (X: 0.4; Y: 16777217);

var
  s, t: Single;
  d: Double;
  p: TPoint;
  a: array[1..3] of Single;
  da: array of Single;
  r: TReal;
  i: Integer;

procedure Show(const Caption: string; v: Single);
begin
  WriteLn(Caption, ' ', v:0:10);
end;

function Half(v: Single): Single;
begin
  Result := v / 2;
end;

procedure Assign(var v: Single);
begin
  v := 0.7;
end;

begin
  s := 0.1;
  t := 1 / 3;
  d := s;
  WriteLn(s:0:10, ' ', t:0:10, ' ', d:0:12, ' ', s = 0.1, ' ', d = s);
  p.X := 0.2;
  p.Y := 16777217;
  WriteLn(p.X:0:10, ' ', p.Y:0:1, ' ', Origin.X:0:10, ' ', Origin.Y:0:1);
  a[2] := 0.3;
  SetLength(da, 2);
  da[1] := 2.1;
  r := 0.9;
  WriteLn(a[2]:0:10, ' ', da[1]:0:10, ' ', r:0:10);
  WriteLn(Tenth:0:10, ' ', Steps[1]:0:10, ' ', Steps[2]:0:10);
  da := [0.5, 0.6];
  WriteLn(da[1]:0:10);
  Show('parameter', 0.1);
  Show('result', Half(0.3));
  Assign(s);
  Show('var parameter', s);
  i := 16777217;
  s := i;
  WriteLn(s:0:1);
  s := 0;
  for i := 1 to 10 do
    s := s + 0.1;
  WriteLn(s:0:10, ' ', s = 1.0);
  { written without decimals: the exponent form of a Single }
  t := 1 / 3;
  WriteLn(t);
  WriteLn(t:20);
  WriteLn(t:12, '|', t:8:3, '|', t:0:12);
  s := 123456.7;
  WriteLn(s:0:4, ' ', s);
  s := -2.5E-8;
  WriteLn(s:0:15, ' ', s);
  WriteLn(SizeOf(Single), ' ', SizeOf(TPoint));
end.
