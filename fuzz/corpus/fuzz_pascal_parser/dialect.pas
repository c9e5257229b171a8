#language PascalScript
{$I- nothing}
var a: array[10] of Integer; s: String = 'x'; v: Variant;
procedure P(var x: Integer; y: Integer = 2); begin Inc(x, y); end;
function F(a, b); begin Result := a + b; end;
begin
  P(a[1]); v := F('1', 2);
  try RaiseException('e'); except s := s + ExceptionMessage; end;
  case s of 'a': s := @P; else s := ''; end;
  with TStringList.Create do try Add(s); finally Free; end;
end.
