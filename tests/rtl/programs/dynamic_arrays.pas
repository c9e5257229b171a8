program DynamicArrays;
{ Copy of dynamic arrays and the arrays SplitString returns. }
uses SysUtils, StrUtils, Types;
var
  a, b: array of Integer;
  parts: TStringDynArray;
  i: Integer;

procedure Show(const p: TStringDynArray);
var k: Integer;
begin
  Write(Length(p), ':');
  for k := 0 to High(p) do Write(' [', p[k], ']');
  WriteLn;
end;

begin
  SetLength(a, 5);
  for i := 0 to High(a) do a[i] := i * 10;
  b := Copy(a, 1, 3);
  b[0] := -1;
  WriteLn(a[1], ' ', Length(b), ' ', b[0], ' ', b[2]);
  b := Copy(a, 3, 100);
  WriteLn(Length(b), ' ', b[1]);
  b := Copy(a, 7, 2);
  WriteLn(Length(b));
  b := Copy(a);
  b[4] := 0;
  WriteLn(Length(b), ' ', a[4]);
  b := Copy(a, 2, -1);
  WriteLn(Length(b));
  Show(SplitString('a,b,,c', ','));
  Show(SplitString(',x,', ','));
  Show(SplitString('abc', ';'));
  parts := SplitString('key=value=more', '=');
  Show(parts);
  parts := SplitString('one two  three', ' ');
  Show(parts);
end.
