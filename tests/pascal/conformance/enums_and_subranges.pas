program EnumsAndSubranges;
{ Enumerations with values of their own (Jan = 1, Apr = 10), subranges of
  Char and of enumerations with their own bounds, in loops, sets and cases. }
type
  TMonth = (Jan = 1, Feb, Mar, Apr = 10, May);
  TFlag = (fNone = 0, fRead = 1, fWrite = 2, fExec = 4);
  TWeekday = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TWorkdays = Mon..Fri;
  TUpper = 'A'..'Z';
  TDigitChar = '0'..'9';
  TDigit = 0..9;
var
  m: TMonth; w: TWorkdays; d: TWeekday; u: TUpper; dc: TDigitChar; n: TDigit;
  cs: set of Char; total: Integer;
begin
  WriteLn(Ord(Jan), ' ', Ord(Feb), ' ', Ord(Mar), ' ', Ord(Apr), ' ', Ord(May), ' ', Ord(Low(TMonth)), ' ', Ord(High(TMonth)));
  m := Feb; Inc(m); WriteLn(Ord(m), ' ', m = Mar, ' ', Ord(Succ(Apr)));
  WriteLn(Ord(fExec) or Ord(fWrite), ' ', Ord(High(TFlag)), ' ', SizeOf(TFlag));
  total := 0;
  for w := Low(TWorkdays) to High(TWorkdays) do Inc(total, Ord(w));
  WriteLn(total, ' ', Ord(High(TWorkdays)), ' ', Ord(Low(TWorkdays)), ' ', Ord(High(TWeekday)));
  for d := Low(TWeekday) to High(TWeekday) do
    if d in [Low(TWorkdays)..High(TWorkdays)] then Write('w') else Write('e');
  WriteLn;
  WriteLn(Low(TUpper), High(TUpper), ' ', Low(TDigitChar), High(TDigitChar), ' ', Ord(High(TUpper)) - Ord(Low(TUpper)) + 1);
  u := 'M'; Inc(u); dc := '7'; WriteLn(u, ' ', Succ(u), ' ', Pred(dc), ' ', Ord(dc) - Ord('0'));
  cs := [];
  for u := Low(TUpper) to High(TUpper) do
    case u of
      'A', 'E', 'I', 'O', 'U': Include(cs, u);
    end;
  for u in cs do Write(u); WriteLn;
  n := High(TDigit); WriteLn(n, ' ', Low(TDigit), ' ', SizeOf(TDigit));
end.
