program Basics;
{$APPTYPE CONSOLE}
uses SysUtils, Math;
const
  Ten = 10;
  Twice = Ten * 2;
  Greeting = 'Hi';
var
  i, j, k: Integer;
  big: Int64;
  b: Boolean;
  c: Char;
  w: Word;
  calls: Integer;

function Touch(v: Boolean): Boolean;
begin
  Inc(calls);
  Result := v;
end;

begin
  WriteLn(Ten, ' ', Twice, ' ', Greeting);
  WriteLn(7 div 2, ' ', -7 div 2, ' ', 7 div -2, ' ', -7 div -2);
  WriteLn(7 mod 3, ' ', -7 mod 3, ' ', 7 mod -3, ' ', -7 mod -3);
  WriteLn(1 shl 10, ' ', 1024 shr 3, ' ', 5 and 3, ' ', 5 or 3, ' ', 5 xor 3, ' ', not 0);
  WriteLn(2 + 3 * 4, ' ', (2 + 3) * 4, ' ', 10 - 4 - 3, ' ', 100 div 10 div 5);
  WriteLn(-(3 + 4), ' ', - -5, ' ', +5);
  big := 1;
  for i := 1 to 40 do big := big * 2;
  WriteLn(big);
  big := 9000000000 + 1;
  WriteLn(big, ' ', big div 1000);
  b := (3 > 2) and (2 > 1);
  WriteLn(b, ' ', not b, ' ', b or False, ' ', b xor True);
  calls := 0;
  b := Touch(False) and Touch(True);
  WriteLn('and short-circuit calls=', calls);
  calls := 0;
  b := Touch(True) or Touch(False);
  WriteLn('or short-circuit calls=', calls);
  c := 'A';
  WriteLn(c, ' ', Ord(c), ' ', Chr(66), ' ', Succ(c), ' ', Pred('C'), ' ', Ord(True), ' ', Ord(False));
  WriteLn(Odd(3), ' ', Odd(4), ' ', Abs(-5), ' ', Sqr(7), ' ', Max(3, 9), ' ', Min(3, 9));
  i := 5; Inc(i); Inc(i, 10); Dec(i); Dec(i, 3);
  WriteLn('i=', i);
  c := 'a'; Inc(c);
  WriteLn(c);
  w := 65535;
  WriteLn(w);
  j := 0;
  for i := 1 to 10 do
    for k := i to 10 do
      j := j + k;
  WriteLn('nested=', j);
  WriteLn(High(Integer), ' ', Low(Integer), ' ', MaxInt);
  WriteLn(Ord('a') - Ord('A'), ' ', UpCase('q'));
  WriteLn(i = 7, ' ', i <> 7, ' ', i < 7, ' ', i <= 7, ' ', i > 7, ' ', i >= 7);
  WriteLn('a' < 'b', ' ', 'abc' < 'abd', ' ', 'B' < 'a', ' ', 'abc' = 'abc');
end.
