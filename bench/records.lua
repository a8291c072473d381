local size = tonumber(arg[1]) or 1000000
local l = {}
for i = 1, size do l[i] = {x = i - 1, y = i - 1} end
print(#l .. " " .. l[size].y)
