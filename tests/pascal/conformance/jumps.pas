program Jumps;
{ label/goto forward and backward and out of loops, Break and Continue in
  every loop kind, also from inside try/finally where the finally part runs. }
uses SysUtils;

label 99;

type
  TDigits = set of 0..9;

var
  i, j, n: Integer;
  c: Char;
  d: Integer;
  digits: TDigits;
  log: string;

procedure Search;
label found, retry;
var
  a, b, tries: Integer;
begin
  tries := 0;
retry:
  Inc(tries);
  for a := 1 to 9 do
    for b := 1 to 9 do
      if (a * b = 42) and (a < b) then
        goto found;
  WriteLn('none');
  Exit;
found:
  WriteLn('found ', a, ' ', b, ' after ', tries);
  if tries < 2 then
    goto retry;
end;

function Collatz(x: Integer): Integer;
label 1, 2;
begin
  Result := 0;
1:
  if x = 1 then goto 2;
  if Odd(x) then x := 3 * x + 1 else x := x div 2;
  Inc(Result);
  goto 1;
2:
end;

function FirstNegative(const a: array of Integer): Integer;
label done;
var
  k: Integer;
begin
  Result := -1;
  for k := Low(a) to High(a) do
    case a[k] of
      -1000..-1:
        begin
          Result := k;
          goto done;
        end;
    end;
done:
end;

begin
  Search;
  WriteLn(Collatz(27), ' ', FirstNegative([4, 5, -2, -7]), ' ', FirstNegative([1]));
  n := 0;
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j = 2 then Continue;
      if i = 3 then Break;
      Inc(n);
    end;
  WriteLn(n);
  i := 0;
  while True do
  begin
    try
      Inc(i);
      if i = 2 then Continue;
      if i = 4 then Break;
      Write('b', i, ' ');
    finally
      Write('f', i, ' ');
    end;
  end;
  WriteLn;
  repeat
    try
      Inc(i);
      if i < 6 then Continue;
      Break;
    finally
      Write('r', i, ' ');
    end;
  until False;
  WriteLn;
  for i := 10 downto 1 do
  begin
    try
      try
        if i mod 3 = 0 then Continue;
        if i = 4 then Break;
        Write(i, ' ');
      finally
        Write('(', i, ') ');
      end;
    except
      WriteLn('never');
    end;
  end;
  WriteLn;
  log := '';
  for c in 'a-b-c' do
  begin
    if c = '-' then Continue;
    if c = 'c' then Break;
    log := log + c;
  end;
  digits := [1, 3, 5, 8];
  for d in digits do
  begin
    if d = 3 then Continue;
    if d = 8 then Break;
    log := log + IntToStr(d);
  end;
  WriteLn(log);
  goto 99;
  WriteLn('skipped');
99:
  WriteLn('end');
end.
