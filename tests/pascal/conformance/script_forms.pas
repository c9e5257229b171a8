program ScriptForms;
{ The forms project scripts are written in: comments of every kind, #13#10
  characters, typed and untyped constants (also from standard functions),
  var blocks between routines, forward declarations, nested routines,
  default and const parameters, open arrays and array of const, case with
  ranges, with on records and on a new object, statements that
  start with a bracket, exit and empty statements. }
uses SysUtils, Classes;

const
  CRLF = #13#10;
  Greeting: string = 'Hello';
  Limit = High(Byte) + 1;
  Bits = SizeOf(Word) * 8;
  Rounded = Round(2.5) + Trunc(-3.9) + Abs(-10);
  Names: array[0..2] of string = ('a', 'b', 'c');

type
  TPoint = record
    X, Y: Integer;
  end;
  TShape = record
    Origin: TPoint;
    Name: string;
  end;
  TDay = (Mon, Tue, Wed);
  TDays = set of TDay;

const
  Busy: TDays = [Tue];
  DayNames: array[TDay] of string = ('M', 'T', 'W');

var
  Counter: Integer;

function IsOdd(n: Integer): Boolean; forward;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;

var
  Log: string;

procedure Add(const S: string; Sep: string = ', ');
begin
  if Log <> '' then Log := Log + Sep;
  Log := Log + S;
end;

function Total(const A: array of Integer): Integer;
var
  k: Integer;
begin
  Result := 0;
  for k := Low(A) to High(A) do
    Result := Result + A[k];
end;

function Describe(const Args: array of const): string;
begin
  Result := Format('%d items: %s/%d', [Length(Args), 'first', High(Args)]);
end;

function Classify(c: Char): string;
begin
  case c of
    'a'..'z': Result := 'lower';
    'A'..'Z': Result := 'upper';
    '0'..'9', '_': Result := 'digit';
  else
    Result := 'other'
  end
end;

function Sign(n: Integer): string;
begin
  if n > 0 then
  begin
    Result := '+';
    Exit;
  end;
  if n < 0 then Exit('-');
  Result := '0';
end;

procedure Outer(n: Integer);
var
  depth: Integer;

  procedure Inner;
  begin
    Inc(depth);
    Inc(Counter, n * depth);
  end;

begin
  depth := 0;
  Inner;
  Inner;
end;

var
  s: string;
  i: Integer;
  shape: TShape;
  L: TObject;
  d: TDay;

begin
  { braces } (* parens, { nested } *) // a line comment { not opened
  s := Greeting + CRLF + 'x';
  WriteLn(Length(s), ' ', Ord(s[6]), ' ', s[Length(s)]);
  WriteLn(Limit, ' ', Bits, ' ', Rounded, ' ', Names[2]);
  WriteLn(IsEven(10), ' ', IsOdd(7));
  Add('one'); Add('two'); Add('three', '; ');
  WriteLn(Log);
  WriteLn(Total([1, 2, 3]), ' ', Total([]), ' ', Describe([1, 'two', 3.5]));
  WriteLn(Classify('q'), Classify('Q'), Classify('5'), Classify('#'));
  WriteLn(Sign(5), Sign(-5), Sign(0));
  Outer(2); Outer(3);
  WriteLn(Counter);
  with shape, Origin do
  begin
    X := 1;
    Y := 2;
    Name := 'dot';
  end;
  WriteLn(shape.Origin.X + shape.Origin.Y, shape.Name);
  with TStringList.Create do
  try
    Add('a');
    Add('b');
    WriteLn(Count);
  finally
    Free;
  end;
  L := TStringList.Create;
  (L as TStringList).Add('x');
  WriteLn((L as TStringList).Count);
  L.Free;
  for d := Low(TDay) to High(TDay) do
    if d in Busy then Write(DayNames[d], '*') else Write(DayNames[d]);
  WriteLn;
  s := 'Hello';
  s[1] := 'J';
  i := 0;
  ;;
  if i = 0 then else WriteLn('never');
  case i of
    1: ;
  end;
  WriteLn(s, ' ', Copy(s, 2, 3), ' ', Pos('ll', s), ' ', $FF, ' ', 10 shl 2);
  Exit;
  WriteLn('not reached');
end.
Text after the final end is not read: 'quotes, { braces and old code.
