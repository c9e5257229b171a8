procedure P(N: Integer);
var A: array[0..999] of Integer;
begin
  A[0] := N;
  P(N + 1);
end;

begin
  P(0);
end.
