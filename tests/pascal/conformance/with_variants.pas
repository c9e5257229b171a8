program WithVariants;
uses SysUtils, Variants;
type
  TRec = record
    A: Integer;
    B: String;
    Inner: record
      C: Integer;
    end;
  end;
var
  r: TRec;
  v, w: Variant;
  i: Integer;
  s: String;
begin
  with r do
  begin
    A := 5;
    B := 'bee';
    Inner.C := 7;
  end;
  with r, Inner do
    C := C + A;
  WriteLn(r.A, ' ', r.B, ' ', r.Inner.C);
  v := 10;
  w := 2.5;
  WriteLn(VarToStr(v + w));
  v := 'abc';
  WriteLn(VarToStr(v + 'def'));
  v := 7;
  i := v;
  s := v;
  WriteLn(i + 1, ' ', s + '!');
  v := Null;
  WriteLn(VarIsNull(v), ' ', VarToStr(v) = '');
  v := Unassigned;
  WriteLn(VarIsEmpty(v));
  v := 3;
  w := 4;
  WriteLn(VarToStr(v * w), ' ', v < w, ' ', v = 3);
  v := True;
  WriteLn(VarToStr(v));
  v := 'text';
  WriteLn(v = 'text', ' ', v <> 'other');
  v := 10;
  v := v div 3;
  WriteLn(VarToStr(v));
  v := 7.5;
  WriteLn(VarToStr(v));
end.
