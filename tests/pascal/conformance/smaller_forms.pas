program SmallerForms(input, output);
{ Typed constants of records and arrays, set constants, for-in, open arrays
  of any bounds, default set parameters and the forms Write gives values. }
uses Classes;

type
  TPoint = record
    X, Y: Integer;
  end;
  TDigits = set of 0..9;

const
  Origin: TPoint = (X: 1; Y: 2);
  Corners: array[1..2] of TPoint = ((X: 0; Y: 0), (X: 3; Y: 4));
  Primes: array[1..4] of Integer = (2, 3, 5, 7);
  Odds = [1, 3, 5, 7, 9];
  Vowels = ['a', 'e', 'i', 'o', 'u'];

var
  d: Integer;
  c: Char;
  s: string;
  arr: array[1..3] of Integer;
  r: Double;
  v: Variant;
  L: TStringList;

function Total(const a: array of Integer): Integer;
var
  k: Integer;
begin
  Result := 0;
  for k := Low(a) to High(a) do
    Result := Result + a[k];
end;

function Pick(x: Integer; const excluded: TDigits = []): Integer;
begin
  if x in excluded then
    Result := -1
  else
    Result := x;
end;

function CountVowels(const text: string): Integer;
var
  ch: Char;
begin
  Result := 0;
  for ch in text do
    if ch in Vowels then
      Inc(Result);
end;

begin
  WriteLn(Origin.X, ' ', Origin.Y, ' ', Corners[2].X * Corners[2].Y, ' ', Primes[3]);
  for d in Odds do
    Write(d, ' ');
  WriteLn;
  for c in Vowels do
    Write(c);
  WriteLn;
  for d in Primes do
    Write(d, ',');
  WriteLn;
  WriteLn(CountVowels('interpreter'));
  arr[1] := 10; arr[2] := 20; arr[3] := 30;
  WriteLn(Total(arr), ' ', Total([1, 2, 3]));
  WriteLn(Pick(3), ' ', Pick(3, [3, 4]));
  r := -0.4;
  WriteLn(Round(r), ' ', Trunc(r));
  WriteLn(r:8:2, ' ', True:6, ' ', 'x':3, ' ', 42:5);
  r := 3.5; WriteLn(r);
  r := -0.000123; WriteLn(r);
  r := 0; WriteLn(r:10);
  r := 123.456; WriteLn(r:12);
  v := True;
  WriteLn(v);
  L := TStringList.Create;
  try
    L.Add('one');
    L.Add('two');
    for s in L do
      Write(s, ';');
    WriteLn;
  finally
    L.Free;
  end;
end.
