program FunctionResults;
{ A function's result set through its own name from a call without
  parentheses: of a nested function, of a global one, of a method. }
type
  TCounter = class
    N: Integer;
    function Next: Integer;
    function NextTwice: Integer;
  end;

function TCounter.Next: Integer; begin Inc(N); Next := N; end;
function TCounter.NextTwice: Integer; begin NextTwice := Next; Result := Result + Next; end;

function Two: Integer; begin Two := 2; end;
function Greeting: string; begin Greeting := 'hi'; end;

function Outer(n: Integer): Integer;
var total: Integer;
  procedure AddUp(k: Integer);
    procedure Deeper; begin total := total + k * n; end;
  begin
    if k > 0 then begin Deeper; AddUp(k - 1); end;
  end;
  function Twice: Integer; begin Twice := total * 2; end;
begin
  total := 0; AddUp(n);
  Outer := Twice;
end;

function UsesGlobal: Integer; begin UsesGlobal := Two; end;
function Text: string; begin Text := Greeting; Result := Result + '!'; end;

var c: TCounter;
begin
  WriteLn(Outer(3), ' ', Outer(5), ' ', UsesGlobal, ' ', Text);
  c := TCounter.Create;
  WriteLn(c.NextTwice, ' ', c.N);
  c.Free;
end.
