program Control;
uses SysUtils;
var
  i, j, n: Integer;
  s: String;

function Classify(n: Integer): String;
begin
  case n of
    0: Result := 'zero';
    1, 2, 3: Result := 'small';
    4..9: Result := 'medium';
  else
    Result := 'large';
  end;
end;

function FirstOver(limit: Integer): Integer;
var k: Integer;
begin
  Result := -1;
  for k := 1 to 100 do
    if k * k > limit then
    begin
      Result := k;
      Exit;
    end;
end;

begin
  for i := 0 to 11 do Write(Classify(i), ' ');
  WriteLn;
  for i := 5 downto 1 do Write(i);
  WriteLn;
  for i := 3 to 1 do Write('never');
  WriteLn('empty loop ok');
  n := 0;
  while n < 10 do n := n + 3;
  WriteLn('while ', n);
  n := 0;
  repeat
    Inc(n);
  until n >= 5;
  WriteLn('repeat ', n);
  n := 0;
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then Continue;
    if i > 7 then Break;
    n := n + i;
  end;
  WriteLn('break/continue ', n);
  n := 0;
  i := 0;
  while True do
  begin
    Inc(i);
    if i > 100 then Break;
    if i mod 10 <> 0 then Continue;
    Inc(n);
  end;
  WriteLn('while true ', n);
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      if j = 2 then Break;
      Write(i, j, ' ');
    end;
  WriteLn;
  WriteLn(FirstOver(50));
  if n > 5 then
    if n > 100 then WriteLn('huge')
    else WriteLn('dangling else binds inner')
  else
    WriteLn('outer else');
  s := '';
  i := 0;
  repeat
    s := s + IntToStr(i);
    Inc(i);
  until i = 5;
  WriteLn(s);
  case 'q' of
    'a'..'m': WriteLn('first half');
    'n'..'z': WriteLn('second half');
  end;
end.
