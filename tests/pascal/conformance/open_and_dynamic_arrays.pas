program OpenAndDynamicArrays;
{ A static array that does not start at 0 passed to a var open array; a
  bracket list assigned to a dynamic array keeps its order and repeats. }
type TInts = array of Integer;
function Sum(const a: array of Integer): Integer; var i: Integer;
begin Result := 0; for i := Low(a) to High(a) do Result := Result + a[i]; end;
procedure Fill(var a: array of Integer; v: Integer); var i: Integer;
begin for i := 0 to High(a) do a[i] := v + i; end;
procedure Reverse(var a: array of string); var i: Integer; t: string;
begin for i := 0 to High(a) div 2 do begin t := a[i]; a[i] := a[High(a) - i]; a[High(a) - i] := t; end; end;
function Evens(n: Integer; k: Integer): TInts;
begin if n = 0 then Evens := [] else if k > 0 then Evens := [k, k * 2] else Result := [0, 2, 4, 2]; end;
var
  st: array[5..9] of Integer; neg: array[-2..1] of Integer; names: array[1..3] of string;
  di: array of Integer; ds: array of string; dd: array of Double; item: string; x: Integer;
begin
  Fill(st, 10); WriteLn(Sum(st), ' ', st[5], ' ', st[9], ' ', Low(st));
  Fill(neg, -3); WriteLn(neg[-2], ' ', neg[1], ' ', Sum(neg));
  names[1] := 'one'; names[2] := 'two'; names[3] := 'three';
  Reverse(names); WriteLn(names[1], ' ', names[2], ' ', names[3]);
  di := [3, 1, 3, -2]; Write(Length(di), ':'); for x in di do Write(' ', x); WriteLn;
  di := []; WriteLn(Length(di));
  ds := ['x', 'y', 'x']; for item in ds do Write(item); WriteLn(' ', Length(ds));
  dd := [1.5, 2]; WriteLn(dd[0]:0:1, ' ', dd[1]:0:1);
  di := Evens(1, 0); for x in di do Write(x, ' '); WriteLn;
  di := Evens(1, 4); for x in di do Write(x, ' '); WriteLn(Length(Evens(0, 0)));
end.
