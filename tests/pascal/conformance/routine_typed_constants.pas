program RoutineTypedConstants;
{ A typed constant declared in a routine keeps its value from one call to
  the next (a counter, a memo table, a record), set from the routine's own
  constants on the first call. }
type TPair = record A, B: Integer; end;
function CallCount: Integer;
const n: Integer = 0;
begin Inc(n); Result := n; end;
function Fib(k: Integer): Int64;
const Memo: array[0..50] of Int64 = (0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
begin
  if (k > 1) and (Memo[k] = 0) then Memo[k] := Fib(k - 1) + Fib(k - 2);
  Result := Memo[k];
end;
procedure Track(x: Integer);
const Last: TPair = (A: -1; B: 0); Name: string = 'track';
begin
  Inc(Last.B); WriteLn(Name, ' prev=', Last.A, ' calls=', Last.B); Last.A := x; Name := Name + '+';
end;
procedure Other; const n: Integer = 100; begin Inc(n); WriteLn('other ', n); end;
procedure Scaled;
const K = 3; T: Integer = K * 2; Arr: array[1..K] of Integer = (K, K + 1, K + 2);
begin Inc(T); WriteLn(T, ' ', Arr[K]); end;
var n: Integer;
begin
  n := 5;
  CallCount; CallCount; WriteLn(CallCount, ' ', n);
  WriteLn(Fib(50));
  Track(3); Track(7); Track(9);
  Other; Other;
  Scaled; Scaled;
end.
