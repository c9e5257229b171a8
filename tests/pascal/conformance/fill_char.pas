program FillChars;
{$APPTYPE CONSOLE}
type TR = record A: Integer; S: string; B: array[1..3] of Byte; end;
var
  Primes: array[2..50] of Boolean;
  G: array[1..3, 1..4] of Integer;
  W: array[0..4] of Word;
  S: array[1..5] of ShortInt;
  C: array[1..6] of Char;
  R: TR;
  I, J, N: Integer;
begin
  FillChar(Primes, SizeOf(Primes), True);
  for I := 2 to 7 do
    if Primes[I] then
    begin
      J := I * I;
      while J <= 50 do begin Primes[J] := False; Inc(J, I); end;
    end;
  N := 0;
  for I := 2 to 50 do if Primes[I] then Inc(N);
  WriteLn(N);
  FillChar(G, SizeOf(G), 0);
  G[2, 3] := 5;
  FillChar(G, SizeOf(G), 0);
  WriteLn(G[2, 3], ' ', G[3, 4]);
  FillChar(G, SizeOf(G), $FF);
  WriteLn(G[1, 1], ' ', G[3, 4]);
  FillChar(W, SizeOf(W), 1);
  FillChar(S, 3, 200);
  Write(W[4], ' ', S[1], ' ', S[3], ' ', S[4]);
  FillChar(C, SizeOf(C), ' ');
  C[3] := 'x';
  Write(' [', C[1], C[3], C[6], ']');
  R.A := 3; R.S := 'abc'; R.B[2] := 9;
  FillChar(R, SizeOf(R), 0);
  WriteLn(' ', R.A, ' ', Length(R.S), ' ', R.B[2]);
end.
