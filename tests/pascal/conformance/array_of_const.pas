program ArrayOfConst;
{ Routines taking an array of const read each item's VType and value, pass
  the array on to Format, and a TVarRec names an item. }
uses SysUtils;
type TThing = class end;

function Describe(const Args: array of const): string;
var i: Integer;
begin
  Result := '';
  for i := Low(Args) to High(Args) do begin
    case Args[i].VType of
      vtInteger: Result := Result + 'int:' + IntToStr(Args[i].VInteger);
      vtInt64: Result := Result + 'int64:' + IntToStr(Args[i].VInt64^);
      vtBoolean: Result := Result + 'bool:' + BoolToStr(Args[i].VBoolean, True);
      vtExtended: Result := Result + 'real:' + FloatToStr(Args[i].VExtended^);
      vtCurrency: Result := Result + 'money:' + CurrToStr(Args[i].VCurrency^);
      vtChar: Result := Result + 'char:' + Args[i].VChar;
      vtWideChar: Result := Result + 'char:' + Args[i].VWideChar;
      vtAnsiString: Result := Result + 'text:' + string(AnsiString(Args[i].VAnsiString));
      vtUnicodeString: Result := Result + 'text:' + string(Args[i].VUnicodeString);
      vtObject: Result := Result + 'object:' + Args[i].VObject.ClassName;
      vtPointer: Result := Result + 'nil';
    else
      Result := Result + '?';
    end;
    Result := Result + ' ';
  end;
end;

function SumNumbers(const Args: array of const): Double;
var i: Integer;
begin
  Result := 0;
  for i := 0 to High(Args) do
    case Args[i].VType of
      vtInteger: Result := Result + Args[i].VInteger;
      vtExtended: Result := Result + Args[i].VExtended^;
    end;
end;

function Log(const Fmt: string; const Args: array of const): string;
begin
  Result := '[' + IntToStr(Length(Args)) + '] ' + Format(Fmt, Args);
end;

var t: TThing; c: Currency; big: Int64;
begin
  t := TThing.Create; c := 12.5; big := 10000000000;
  WriteLn(Describe([42, -7, True, 2.5, 'x', 'words', t, nil, c, big]));
  WriteLn(Describe([]), '|');
  WriteLn(SumNumbers([1, 2.5, 'skip', 3]):0:2);
  WriteLn(Log('%s has %d items at %.2f', ['cart', 3, 9.5]));
  WriteLn(Log('no args', []));
  t.Free;
end.
