program ShortStringAppends;
uses SysUtils;
{ A string[N] keeps N characters also when text is appended to it, in a
  loop as a builder does; High of it is N. }
type TCode = string[6];
var
  a: TCode; b: string[3]; g: string[10]; i: Integer;
procedure Grow(var s: TCode); begin s := s + '+'; end;
begin
  b := 'xy'; b := b + 'zzz'; WriteLn(b, ' ', Length(b));
  a := ''; for i := 1 to 10 do a := a + Chr(Ord('a') + i - 1); WriteLn(a, ' ', Length(a));
  a := 'abc'; Grow(a); Grow(a); Grow(a); Grow(a); WriteLn(a, ' ', Length(a));
  g := 'count:'; for i := 1 to 9 do g := g + IntToStr(i) + ','; WriteLn(g, ' ', Length(g));
  WriteLn(High(a), ' ', High(b), ' ', High(g), ' ', High(TCode), ' ', Low(a));
end.
