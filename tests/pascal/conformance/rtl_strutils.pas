program RtlStrUtils;
{ StrUtils and the string routines of SysUtils, with empty strings,
  positions past the end and negative counts. }
uses SysUtils, StrUtils;

var
  i: Integer;
  s: string;
begin
  WriteLn(AnsiMatchStr('b', ['a', 'b']), ' ', AnsiMatchText('B', ['a', 'b']), ' ', MatchStr('B', ['a', 'b']), ' ', MatchText('', []));
  WriteLn(AnsiIndexStr('c', ['a', 'b', 'c']), ' ', AnsiIndexText('C', ['a', 'b', 'c']), ' ', IndexStr('z', ['a']), ' ', IndexText('A', ['x', 'a']));
  WriteLn(LeftStr('abc', 5), '|', LeftStr('abc', -1), '|', RightStr('abc', 2), '|', RightStr('', 3), '|', MidStr('abc', 3, 9), '|', MidStr('abc', 0, 2));
  WriteLn(AnsiLeftStr('hello', 2), ' ', AnsiRightStr('hello', 3), ' ', AnsiMidStr('hello', 2, 2), ' ', AnsiReverseString('abc'), ' ', ReverseString(''));
  WriteLn(DupeString('ab', 3), '|', DupeString('ab', 0), '|', DupeString('x', -2), '|', StringOfChar('*', 4), '|', StringOfChar('*', -1), '|');
  WriteLn(PosEx('a', 'banana', 3), ' ', PosEx('a', 'banana', 7), ' ', PosEx('', 'abc'), ' ', PosEx('na', 'banana'), ' ', Pos('z', 'abc'));
  WriteLn(AnsiReplaceStr('aXbXc', 'X', ''), ' ', AnsiReplaceText('aXbxc', 'x', '-'), ' ', StringReplace('aaa', 'a', 'b', []), ' ', StringReplace('aAa', 'a', 'b', [rfReplaceAll, rfIgnoreCase]));
  WriteLn(SoundexSimilar('Robert', 'Rupert'), ' ', SoundexCompare('Robert', 'Rubin') > 0, ' ', SoundexCompare('Robert', 'Rupert', 3));
  WriteLn(ContainsText('Hello', 'ELL'), ' ', StartsText('he', 'Hello'), ' ', EndsText('LO', 'Hello'), ' ', StartsStr('', 'x'), ' ', EndsStr('x', ''));
  WriteLn(AnsiStartsStr('He', 'Hello'), ' ', AnsiEndsStr('lo', 'Hello'), ' ', AnsiContainsStr('Hello', 'll'), ' ', AnsiContainsText('Hello', 'LL'));
  WriteLn(IfThen(True, 'a', 'b'), IfThen(False, 'a', 'b'), IfThen(False, 'a'), '|', StuffString('abc', 5, 1, 'Z'), ' ', StuffString('abc', 1, 0, '>'));
  WriteLn(LastDelimiter('.', 'noext'), ' ', IsDelimiter(',;', 'a;b', 2), ' ', IsDelimiter(',', 'a;b', 9), ' ', AdjustLineBreaks('x') = 'x');
  WriteLn(QuotedStr(''), ' ', QuotedStr('it''s'), ' ', AnsiQuotedStr('a"b', '"'), ' ', AnsiDequotedStr('"a""b"', '"'), ' ', AnsiDequotedStr('plain', '"'));
  WriteLn(Trim('  x  '), '|', TrimLeft('  x  '), '|', TrimRight('  x  '), '|', Trim(''), '|', UpperCase('abcÄ'), '|', LowerCase('ABC'));
  WriteLn(CompareStr('a', 'B') > 0, ' ', CompareText('a', 'B') < 0, ' ', SameText('ABC', 'abc'), ' ', SameStr('ABC', 'abc'), ' ', AnsiSameText('x', 'X'));
  WriteLn(IntToHex(255, 4), ' ', IntToHex(-1, 8), ' ', IntToStr(-0), ' ', IntToStr(High(Int64)), ' ', StrToInt('$1F'), ' ', StrToInt('-12'));
  WriteLn(StrToIntDef('x', -1), ' ', StrToInt64Def('99999999999', 0), ' ', StrToInt64('-5'), ' ', StrToFloatDef('1,5x', 2.5):0:1, ' ', StrToBoolDef('maybe', True));
  WriteLn(IsValidIdent('_a1'), ' ', IsValidIdent('1a'), ' ', IsValidIdent(''), ' ', StringReplace(WrapText('aaa bbb ccc ddd', sLineBreak, [' '], 8), sLineBreak, '|', [rfReplaceAll]));
  s := 'x';
  try
    WriteLn(StrToInt('12a'));
  except
    on E: EConvertError do WriteLn(E.ClassName);
  end;
  try
    WriteLn(StrToInt64(''));
  except
    on E: EConvertError do WriteLn(E.ClassName);
  end;
  try
    WriteLn(StrToFloat('1.2.3'));
  except
    on E: EConvertError do WriteLn(E.ClassName);
  end;
  try
    WriteLn(StrToBool('maybe'));
  except
    on E: EConvertError do WriteLn(E.ClassName);
  end;
end.
