#include "platform/pascal/TypeHelpers.h"

namespace pascal {

const std::u16string& typeHelpersSource()
{
    static const std::u16string text = uR"(
function StringHelper_Length(const S: string): Integer; begin Result := Length(S); end;
function StringHelper_IsEmpty(const S: string): Boolean; begin Result := S = ''; end;
function StringHelper_ToUpper(const S: string): string; begin Result := AnsiUpperCase(S); end;
function StringHelper_ToLower(const S: string): string; begin Result := AnsiLowerCase(S); end;
function StringHelper_ToUpperInvariant(const S: string): string; begin Result := UpperCase(S); end;
function StringHelper_ToLowerInvariant(const S: string): string; begin Result := LowerCase(S); end;
function StringHelper_Trim(const S: string): string; begin Result := Trim(S); end;
function StringHelper_TrimLeft(const S: string): string; begin Result := TrimLeft(S); end;
function StringHelper_TrimRight(const S: string): string; begin Result := TrimRight(S); end;
function StringHelper_Contains(const S, Value: string): Boolean; begin Result := Pos(Value, S) > 0; end;
function StringHelper_Equals(const S, Value: string): Boolean; begin Result := S = Value; end;
function StringHelper_CompareTo(const S, Value: string): Integer; begin Result := CompareStr(S, Value); end;
function StringHelper_QuotedString(const S: string): string; begin Result := QuotedStr(S); end;
function StringHelper_ToInteger(const S: string): Integer; begin Result := StrToInt(S); end;
function StringHelper_ToInt64(const S: string): Int64; begin Result := StrToInt64(S); end;
function StringHelper_ToDouble(const S: string): Double; begin Result := StrToFloat(S); end;
function StringHelper_ToBoolean(const S: string): Boolean; begin Result := StrToBool(S); end;
function StringHelper_Chars(const S: string; Index: Integer): Char; begin Result := S[Index + 1]; end;

function StringHelper_StartsWith(const S, Value: string; IgnoreCase: Boolean = False): Boolean;
begin
  if IgnoreCase then
    Result := AnsiSameText(Copy(S, 1, Length(Value)), Value)
  else
    Result := Copy(S, 1, Length(Value)) = Value;
end;

function StringHelper_EndsWith(const S, Value: string; IgnoreCase: Boolean = False): Boolean;
var Tail: string;
begin
  if Length(Value) > Length(S) then
    Exit(False);
  Tail := Copy(S, Length(S) - Length(Value) + 1, Length(Value));
  if IgnoreCase then
    Result := AnsiSameText(Tail, Value)
  else
    Result := Tail = Value;
end;

function StringHelper_IndexOf(const S, Value: string; StartIndex: Integer = 0): Integer;
begin
  if Value = '' then
    Exit(-1);
  Result := PosEx(Value, S, StartIndex + 1) - 1;
end;

function StringHelper_LastIndexOf(const S, Value: string): Integer;
var I: Integer;
begin
  Result := -1;
  if Value = '' then
    Exit;
  for I := Length(S) - Length(Value) + 1 downto 1 do
    if Copy(S, I, Length(Value)) = Value then
      Exit(I - 1);
end;

function StringHelper_Substring(const S: string; StartIndex: Integer; ALength: Integer = MaxInt): string;
begin
  Result := Copy(S, StartIndex + 1, ALength);
end;

function StringHelper_Replace(const S, OldValue, NewValue: string): string;
begin
  Result := StringReplace(S, OldValue, NewValue, [rfReplaceAll]);
end;

function StringHelper_Insert(const S: string; StartIndex: Integer; const Value: string): string;
begin
  Result := S;
  Insert(Value, Result, StartIndex + 1);
end;

function StringHelper_Remove(const S: string; StartIndex: Integer; Count: Integer = MaxInt): string;
begin
  Result := S;
  Delete(Result, StartIndex + 1, Count);
end;

function StringHelper_PadLeft(const S: string; TotalWidth: Integer; PaddingChar: Char = ' '): string;
begin
  Result := S;
  while Length(Result) < TotalWidth do
    Result := PaddingChar + Result;
end;

function StringHelper_PadRight(const S: string; TotalWidth: Integer; PaddingChar: Char = ' '): string;
begin
  Result := S;
  while Length(Result) < TotalWidth do
    Result := Result + PaddingChar;
end;

function StringHelper_Split(const S: string; const Separators: array of Char): TStringDynArray;
var I, J, Start, Count: Integer;
begin
  SetLength(Result, 0);
  Count := 0;
  Start := 1;
  for I := 1 to Length(S) + 1 do begin
    if I <= Length(S) then begin
      J := 0;
      while (J <= High(Separators)) and (Separators[J] <> S[I]) do
        Inc(J);
      if J > High(Separators) then
        Continue;
    end;
    SetLength(Result, Count + 1);
    Result[Count] := Copy(S, Start, I - Start);
    Inc(Count);
    Start := I + 1;
  end;
end;

function StringHelper_Join(const Separator: string; const Values: array of string): string;
var I: Integer;
begin
  Result := '';
  for I := 0 to High(Values) do begin
    if I > 0 then
      Result := Result + Separator;
    Result := Result + Values[I];
  end;
end;

function StringHelper_IsNullOrEmpty(const S: string): Boolean; begin Result := S = ''; end;

function IntegerHelper_ToString(Value: Int64): string; begin Result := IntToStr(Value); end;
function IntegerHelper_Parse(const S: string): Integer; begin Result := StrToInt(S); end;
function IntegerHelper_TryParse(const S: string; var Value: Integer): Boolean; begin Result := TryStrToInt(S, Value); end;
function IntegerHelper_ToHexString(Value: Int64; MinDigits: Integer = 8): string; begin Result := IntToHex(Value, MinDigits); end;
function DoubleHelper_ToString(Value: Double): string; begin Result := FloatToStr(Value); end;
function DoubleHelper_Parse(const S: string): Double; begin Result := StrToFloat(S); end;
function DoubleHelper_TryParse(const S: string; var Value: Double): Boolean; begin Result := TryStrToFloat(S, Value); end;
function BooleanHelper_ToString(Value: Boolean): string; begin Result := BoolToStr(Value, False); end;

end.
)";
    return text;
}

} // namespace pascal
