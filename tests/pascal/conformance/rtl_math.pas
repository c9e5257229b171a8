program RtlMath;
{ Math unit routines with their edge cases: rounding, comparison, statistics,
  hyperbolic and angle functions, and the documented exceptions. }
uses SysUtils, Math;

var
  data: array[0..5] of Double;
  ints: array[0..4] of Integer;
  m, sd, s, ss: Extended;
  none: array of Double;
  q, r: Word;
  qi, ri: Integer;
  i: Integer;
begin
  WriteLn(RoundTo(1234.5678, 2):0:4, ' ', RoundTo(1234.5678, -2):0:4, ' ', RoundTo(-2.346, -2):0:4, ' ', RoundTo(0.125, -2):0:4);
  WriteLn(SimpleRoundTo(1234.5678):0:4, ' ', SimpleRoundTo(2.345, -2):0:4, ' ', SimpleRoundTo(-2.345, -2):0:4, ' ', SimpleRoundTo(1250, 2):0:1);
  WriteLn(SameValue(0.1 + 0.2, 0.3), ' ', SameValue(1.0, 1.1), ' ', SameValue(1.0, 1.05, 0.1), ' ', IsZero(1e-20), ' ', IsZero(0.1));
  WriteLn(CompareValue(1, 2), ' ', CompareValue(2.5, 2.5), ' ', CompareValue(3.0, 2.0), ' ', CompareValue(1.0, 1.05, 0.1));
  WriteLn(Ceil(-1.5), ' ', Floor(-1.5), ' ', Ceil(2.0), ' ', Floor(2.7), ' ', Trunc(-2.7), ' ', Round(2.5), ' ', Round(3.5), ' ', Round(-2.5));
  WriteLn(Max(3, 7), ' ', Min(3, 7), ' ', Max(2.5, -1.0):0:1, ' ', Min(-4, 4));
  for i := 0 to 4 do ints[i] := (i - 2) * 3;
  WriteLn(MaxIntValue(ints), ' ', MinIntValue(ints), ' ', SumInt(ints));
  for i := 0 to 5 do data[i] := i * 1.5 + 1;
  WriteLn(Sum(data):0:3, ' ', SumOfSquares(data):0:3, ' ', Mean(data):0:3, ' ', Norm(data):0:6);
  SumsAndSquares(data, s, ss);
  WriteLn(s:0:3, ' ', ss:0:3);
  MeanAndStdDev(data, m, sd);
  WriteLn(m:0:4, ' ', sd:0:6, ' ', Variance(data):0:6, ' ', PopnVariance(data):0:6, ' ', TotalVariance(data):0:6);
  WriteLn(ArcSinh(1):0:6, ' ', ArcCosh(2):0:6, ' ', ArcTanh(0.5):0:6, ' ', Sinh(1):0:6, ' ', Cosh(1):0:6, ' ', Tanh(1):0:6);
  WriteLn(Sec(0):0:6, ' ', Csc(Pi / 2):0:6, ' ', Cotan(Pi / 4):0:6, ' ', Tan(Pi / 4):0:6);
  WriteLn(DegToGrad(90):0:4, ' ', GradToDeg(100):0:4, ' ', GradToRad(200):0:6, ' ', RadToGrad(Pi):0:4, ' ', CycleToRad(0.5):0:6, ' ', RadToCycle(Pi):0:4);
  WriteLn(LnXP1(0):0:6, ' ', LnXP1(1):0:6, ' ', Power(2, 0.5):0:6, ' ', Power(-8, 3):0:1, ' ', IntPower(10, 0):0:0);
  DivMod(17, 5, q, r);
  WriteLn(q, ' ', r);
  DivMod(-17, 5, qi, ri);
  WriteLn(qi, ' ', ri);
  WriteLn(Sign(-0.0), ' ', Sign(-3), ' ', Sign(12), ' ', InRange(10, 1, 10), ' ', InRange(0.5, 1.0, 2.0), ' ', EnsureRange(-5, 0, 9));
  WriteLn(IsNan(NaN), ' ', IsInfinite(Infinity), ' ', IsInfinite(NegInfinity), ' ', Infinity > MaxDouble, ' ', NegInfinity < -MaxDouble);
  WriteLn(Frac(-2.75):0:2, ' ', Int(-2.75):0:1, ' ', Abs(-7), ' ', Sqr(-3), ' ', Sqrt(16):0:1, ' ', Exp(0):0:1, ' ', Ln(Exp(2)):0:6);
  try
    SetLength(none, 0);
    WriteLn(Mean(none):0:1);
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
  try
    WriteLn(ArcSin(2):0:3);
  except
    on E: Exception do WriteLn('ArcSin(2) fails');
  end;
  try
    DivMod(7, 0, qi, ri);
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
end.
