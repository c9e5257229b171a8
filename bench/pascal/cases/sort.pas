const N = 1000000;
var
  a: array of Integer;
  i, seed: Integer;
  ok: Boolean;

procedure QuickSort(lo, hi: Integer);
var i, j, p, t: Integer;
begin
  while lo < hi do
  begin
    p := a[(lo + hi) div 2];
    i := lo;
    j := hi;
    while i <= j do
    begin
      while a[i] < p do i := i + 1;
      while a[j] > p do j := j - 1;
      if i <= j then
      begin
        t := a[i]; a[i] := a[j]; a[j] := t;
        i := i + 1;
        j := j - 1;
      end;
    end;
    if j - lo < hi - i then
    begin
      QuickSort(lo, j);
      lo := i;
    end
    else
    begin
      QuickSort(i, hi);
      hi := j;
    end;
  end;
end;

begin
  SetLength(a, N);
  seed := 42;
  for i := 0 to N - 1 do
  begin
    seed := (seed * 1103515245 + 12345) mod 2147483648;
    a[i] := seed mod 1000000;
  end;
  QuickSort(0, N - 1);
  ok := True;
  for i := 1 to N - 1 do
    if a[i - 1] > a[i] then ok := False;
  WriteLn(ok, ' ', a[0], ' ', a[N - 1]);
end.
