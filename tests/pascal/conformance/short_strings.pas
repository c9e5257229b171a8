program ShortStrings;
{$APPTYPE CONSOLE}
type
  TName = string[5];
  TRec = record Code: string[3]; N: Integer; end;
var
  N: TName;
  R: TRec;
  A: array[1..2] of string[4];
  S: string;
procedure Show(const X: TName); begin Write(X, '|'); end;
begin
  N := 'hello world';
  S := N + '!';
  R.Code := 'ABCDEF';
  A[2] := 'xyzzy';
  N := N;
  Show(N); Show('ab');
  WriteLn(N, ' ', Length(N), ' ', S, ' ', R.Code, ' ', A[2], ' ', SizeOf(TName), ' ', SizeOf(TRec));
end.
