local inside = 0
for y = 0, 399 do
  for x = 0, 399 do
    local cr = x * 3.0 / 400 - 2.0
    local ci = y * 2.0 / 400 - 1.0
    local zr, zi, iter = 0.0, 0.0, 0
    while iter < 100 and zr * zr + zi * zi < 4.0 do
      local t = zr * zr - zi * zi + cr
      zi = 2 * zr * zi + ci
      zr = t
      iter = iter + 1
    end
    if iter == 100 then inside = inside + 1 end
  end
end
print(inside)
