program Characters;
{ The Character unit's classes of characters, UniqueString and Abort. }
uses SysUtils, Character;
const
  Sample = 'Hello World 2024! ABC def_42'#9'+$';
var
  s, t: string;
  i: Integer;
begin
  for i := 1 to Length(Sample) do
    Write(Ord(IsLetter(Sample[i])), Ord(IsDigit(Sample[i])), Ord(IsUpper(Sample[i])), Ord(IsLower(Sample[i])),
      Ord(IsWhiteSpace(Sample[i])), Ord(IsPunctuation(Sample[i])), Ord(IsSymbol(Sample[i])), Ord(IsControl(Sample[i])),
      Ord(IsLetterOrDigit(Sample[i])), ' ');
  WriteLn;
  WriteLn(IsDigit(Sample, 13), ' ', IsLetter(Sample, 1), ' ', IsUpper(Sample, 2), ' ', ToUpper('a'), ToLower('Q'), ' ', ToUpper('mixed Case'), ' ', ToLower('MIXED'));
  WriteLn(IsNumber('7'), ' ', IsSeparator(' '), ' ', IsSeparator('x'), ' ', IsPunctuation('.'), ' ', IsSymbol('='));
  s := 'shared';
  t := s;
  UniqueString(t);
  t[1] := 'S';
  WriteLn(s, ' ', t);
  try
    Abort;
    WriteLn('not reached');
  except
    on E: EAbort do WriteLn(E.ClassName, ' ', E.Message);
  end;
end.
