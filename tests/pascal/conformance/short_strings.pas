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
  I: Integer;
procedure Show(const X: TName); begin Write(X, '|'); end;
{ index 0 is the length byte: reading it gives the length, writing it cuts }
procedure Cut(var X: TName; Keep: Integer); begin X[0] := Chr(Keep); end;
begin
  N := 'hello world';
  S := N + '!';
  R.Code := 'ABCDEF';
  A[2] := 'xyzzy';
  N := N;
  Show(N); Show('ab');
  WriteLn(N, ' ', Length(N), ' ', S, ' ', R.Code, ' ', A[2], ' ', SizeOf(TName), ' ', SizeOf(TRec));
  WriteLn(Ord(N[0]), ' ', Ord(R.Code[0]), ' ', Ord(A[2][0]), ' ', N[0] = #5);
  for I := 4 downto 0 do
  begin
    N := 'hello';
    Cut(N, I);
    Write('[', N, '] ');
  end;
  WriteLn;
  R.Code[0] := #1; A[2][0] := Chr(Ord(A[2][0]) - 2);
  N := 'abc'; N[0] := Pred(N[0]);
  WriteLn(R.Code, ' ', A[2], ' ', N, ' ', Length(N));
end.
