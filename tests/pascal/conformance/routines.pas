program Routines;
uses SysUtils;
var
  g: Integer;
  total: Integer;
  gs: String;

procedure Later; forward;

function Add(a: Integer; b: Integer = 10; c: Integer = 100): Integer;
begin
  Add := a + b + c;
end;

procedure Twice(var x: Integer);
begin
  x := x * 2;
end;

procedure Greet(const name: String; var greeting: String);
begin
  greeting := 'Hello, ' + name;
end;

function Outer(n: Integer): Integer;
var
  acc: Integer;

  procedure Step(k: Integer);
  begin
    acc := acc + k * n;
  end;

  function Depth2: Integer;
    function Depth3: Integer;
    begin
      Depth3 := acc + 1;
    end;
  begin
    Depth2 := Depth3 * 2;
  end;

var
  i: Integer;
begin
  acc := 0;
  for i := 1 to 3 do Step(i);
  Result := Depth2;
end;

function Sum(const xs: array of Integer): Integer;
var i: Integer;
begin
  Result := 0;
  for i := Low(xs) to High(xs) do Result := Result + xs[i];
end;

function Fact(n: Integer): Int64;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

function IsEven(n: Integer): Boolean; forward;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

procedure Later;
begin
  WriteLn('later called, g=', g);
end;

procedure CountDown(n: Integer);
begin
  if n = 0 then Exit;
  Write(n, ' ');
  CountDown(n - 1);
end;

function Early(n: Integer): String;
begin
  Result := 'start';
  if n > 0 then Exit;
  Result := 'end';
end;

procedure Accumulate(var t: Integer; const values: array of Integer);
var v: Integer;
begin
  for v in values do t := t + v;
end;

begin
  WriteLn(Add(1), ' ', Add(1, 2), ' ', Add(1, 2, 3));
  g := 21;
  Twice(g);
  WriteLn(g);
  Later;
  WriteLn(Outer(2));
  WriteLn(Sum([1, 2, 3, 4]), ' ', Sum([]));
  WriteLn(Fact(20));
  WriteLn(IsEven(10), ' ', IsOdd(7));
  CountDown(5);
  WriteLn;
  WriteLn(Early(1), ' ', Early(0));
  total := 0;
  Accumulate(total, [5, 6, 7]);
  WriteLn(total);
  Greet('World', gs);
  WriteLn(gs);
end.
