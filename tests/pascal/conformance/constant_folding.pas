program ConstantFolding;

{$APPTYPE CONSOLE}

type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TDays = set of TDay;
  TPoint = record X, Y: Integer; end;
  TDigit = 0..9;
  TMixed = record
    Flag: Boolean;
    Big: Int64;
    Letter: Char;
    Ratio: Double;
    Name: string;
  end;

const
  FirstDay = Low(TDay);
  LastDay = High(TDay);
  LastWork = Pred(Sat);
  NextDay = Succ(Mon);
  Weekend: TDays = [Sat, Sun];
  WorkDays = [Mon..LastWork];
  Count = Ord(High(TDay)) - Ord(Low(TDay)) + 1;
  Origin: TPoint = (X: 0; Y: 0);
  Corners: array[0..1] of TPoint = ((X: 1; Y: 2), (X: 3; Y: 4));
  MaxCount = 10;
  Debug = False;
  Verbose = not Debug and (MaxCount > 5);
  Letter = Chr(Ord('A') + 2);
  NextLetter = Succ('a');
  Greeting = 'Hi' + Chr(33) + #32 + Letter;
  Bytes = SizeOf(TPoint) + SizeOf(Int64);
  Wide = High(Word) * 2 + Low(SmallInt);
  UMax = High(Cardinal);
  IMin = Low(Integer);
  BigMax = High(Int64);
  UBig = High(UInt64);
  DMax = High(TDigit);
  Ratio = MaxCount / 4;
  Half = 7 div 2 + 7 mod 2;
  Shifted = 1 shl 10 or 3;
  Names: array[TDay] of string = ('Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa', 'Su');
  Squares: array[1..Count] of Integer = (1, 4, 9, 16, 25, 36, 49);

var
  D: TDay;
  Items: array[0..MaxCount - 1] of Integer;
  Week: array[FirstDay..LastDay] of Integer;
  U: UInt64;
  I, Total: Integer;
begin
  WriteLn(Ord(FirstDay), ' ', Ord(LastDay), ' ', Ord(LastWork), ' ', Ord(NextDay), ' ', Count, ' ', Length(Items),
    ' ', Length(Week));
  WriteLn(Verbose, ' ', Letter, ' ', NextLetter, ' ', Greeting, ' ', Half, ' ', Shifted);
  WriteLn(Bytes, ' ', SizeOf(TMixed), ' ', SizeOf(TDay), ' ', SizeOf(TDigit), ' ', SizeOf(Word), ' ', SizeOf(Weekend));
  WriteLn(Wide, ' ', UMax, ' ', IMin, ' ', BigMax, ' ', UBig, ' ', DMax, ' ', Ratio:0:2);
  WriteLn(Origin.X, Corners[1].Y, ' ', Names[LastWork], ' ', Names[High(TDay)], ' ', Squares[Count]);
  for D := Low(TDay) to High(TDay) do
  begin
    Week[D] := Ord(D) * 2;
    if D in WorkDays then Write('w') else Write('-');
    if D in Weekend then Write('!');
    case D of
      Mon..Wed: Write('a');
      LastWork: Write('L');
      LastDay: Write('s');
    end;
  end;
  WriteLn(' ', Week[LastDay]);
  U := High(UInt64);
  WriteLn(U, ' ', U = UBig, ' ', High(UInt64) div 3, ' ', Low(UInt64));
  Total := 0;
  for I := Low(Items) to High(Items) do
  begin
    Items[I] := I * I;
    Inc(Total, Items[I]);
  end;
  WriteLn(Total, ' ', Succ(Mon) = Tue, ' ', Ord(Succ(LastWork)), ' ', Pred(MaxCount));
end.
